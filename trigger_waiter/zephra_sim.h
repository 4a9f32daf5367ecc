// Running the whole of ZEPHRA against the simulated console.
#pragma once

#include "console/sim/simulated_console.h"
#include "trigger_waiter/zephra.h"

namespace zephra {

inline console::sim::Record simulate(const console::sim::Script& script) {
    return console::sim::run(script, [] { run(); });
}

}  // namespace zephra
