// What the simulated platform functions share with the runner that starts a program against
// them: one runner per build platform (run_posix.cc, run_windows.cc).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "console/sim/simulated_console.h"

namespace console::sim {

struct Simulation {
    Script script;
    Record record;
    std::size_t nextKey = 0;
    std::size_t nextInputByte = 0;
    std::size_t nextStep = 0;
    std::size_t nextSignal = 0;
    std::string terminalBytes;  // sent by the terminal, not yet taken as keys
    int64_t clockOffset = 0;
};

// The simulation of the program running now; set by the runner.
extern Simulation* active;

// Ends the running program: its record, with this ending, goes back to the caller of run.
[[noreturn]] void finish(Record::Ending ending, int exitCode);

}  // namespace console::sim
