// The runner of the simulated console on Windows, which has no fork: the program runs in the
// test's own process, and the end of a run (ENDPROG, the give-up time, the program returning)
// throws an exception that only run catches. The program's own code is built without
// exceptions; the unwinding passes through its frames all the same (SEH unwind tables), leaving
// what they held to the end of the test process.
#include "console/sim/run.h"

namespace console::sim {
namespace {

struct RunEnded {};

}  // namespace

[[noreturn]] void finish(Record::Ending ending, int exitCode) {
    active->record.ending = ending;
    active->record.exitCode = exitCode;
    throw RunEnded{};
}

Record run(const Script& script, const std::function<void()>& program) {
    Simulation simulation;
    simulation.script = script;
    active = &simulation;
    try {
        program();
        finish(Record::Ending::returned, -1);
    } catch (const RunEnded&) {
    }
    active = nullptr;
    return simulation.record;
}

}  // namespace console::sim
