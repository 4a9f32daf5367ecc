// Running the whole of MORVANTE against the simulated console.
#pragma once

#include "console/sim/simulated_console.h"
#include "seconds_waiter/morvante.h"

namespace morvante {

inline console::sim::Record simulate(const console::sim::Script& script) {
    return console::sim::run(script, [] { run(); });
}

}  // namespace morvante
