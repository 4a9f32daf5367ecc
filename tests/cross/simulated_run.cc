// Runs one program against the simulated console and writes everything the run did to standard
// output: how it ended, every clock reading, every operation, the screen at the end and the bytes
// of standard output. The cross-architecture tests compare what a build for another architecture
// writes here with what the build host's writes, byte for byte.
//
//   simulated_run zephra|morvante START COMMAND_TAIL
//
// START is the time of day the clock starts at, in seconds since midnight (a day or more is a
// later day).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/sim/simulated_console.h"
#include "seconds_waiter/morvante_sim.h"
#include "trigger_waiter/zephra_sim.h"

namespace {

using console::sim::Record;

void writeLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

void writeRecord(const Record& record) {
    writeLine("ending " + std::to_string(static_cast<int>(record.ending)) + ", exit code " +
              std::to_string(record.exitCode) + ", elapsed " + std::to_string(record.elapsed) +
              " ms, idle waits " + std::to_string(record.idleWaits));
    for (const std::string& reading : record.clockReadings) {
        writeLine("reading " + reading);
    }
    for (const std::string& event : record.events) {
        writeLine("event " + event);
    }
    for (int row = 1; row <= console::sim::Screen::rows; ++row) {
        writeLine("row " + record.screen.row(row));
    }
    writeLine("cursor " + std::to_string(record.screen.cursorRow()) + "," +
              std::to_string(record.screen.cursorColumn()) +
              (record.screen.cursorVisible() ? ",shown" : ",hidden"));
    writeLine("standard output, " + std::to_string(record.standardOutput.size()) + " bytes:");
    writeLine(record.standardOutput);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: simulated_run zephra|morvante START COMMAND_TAIL\n", stderr);
        return 2;
    }
    const std::string_view program = argv[1];
    const int64_t start = std::strtoll(argv[2], nullptr, 10);
    const console::sim::Script script = console::sim::startingAt(start * 1000, argv[3]);
    if (program == "zephra") {
        writeRecord(zephra::simulate(script));
    } else if (program == "morvante") {
        writeRecord(morvante::simulate(script));
    } else {
        std::fputs("no program named so\n", stderr);
        return 2;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
