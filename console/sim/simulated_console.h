// A simulated console for the tests: a scripted clock and keyboard, the 80 by 25 screen model
// and a byte log of standard output. A program runs against it in a child process on POSIX, so
// that its ENDPROG ends only the child, and in the test's own process on Windows, where ENDPROG
// unwinds back to the runner; either way the test gets back everything the run did.
//
// Time is simulated: each clock reading costs `millisecondsPerReading`, and IDLEWAIT jumps to
// the moment it would wake, so a wait of hours runs in milliseconds. Beside the time of day, which
// the script can set forward and back, the machine has an elapsed clock that only time moves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "console/sim/screen.h"
#include "console/time_units.h"

namespace console::sim {

// Milliseconds since midnight of hh:mm:ss.mmm.
constexpr int64_t at(int32_t hour, int32_t minute, int32_t second, int64_t millisecond = 0) {
    return int64_t{secondOfDay(hour, minute, second)} * millisecondsPerSecond + millisecond;
}

enum class Input : uint8_t {
    console,   // keys typed at the scripted moments
    terminal,  // the bytes a terminal sends for keys, at the scripted moments
    file,      // the bytes of `redirectedInput`, then the end of the input
    openPipe,  // the bytes of `redirectedInput`, then nothing more, never an end
    none,      // nothing ever read, and no end: the null device, or no input at all
};

struct TypedKey {
    int64_t atElapsed;  // milliseconds after the start of the run
    std::string text;   // the key text KEYPOLL gives for it; the bytes, for a terminal
};

// The wall clock set to a new time while the program runs (an adjustment, or daylight saving).
struct ClockStep {
    int64_t atElapsed;
    int64_t jumpMilliseconds;  // positive forward, negative back
};

struct Script {
    std::string commandTail;
    int64_t clockStart = at(12, 0, 0);  // milliseconds since midnight; beyond a day is a later day
    int64_t millisecondsPerReading = 1;
    std::vector<ClockStep> clockSteps;
    bool hasElapsedClock = true;  // false: a platform without one, as DOS
    Input input = Input::console;
    std::vector<TypedKey> keys;
    std::vector<int64_t> signalsAtElapsed;  // a handled signal, which cuts short a wait under way
    std::string redirectedInput;
    bool standardOutputIsScreen = true;  // false: standard output redirected to a file
    // True: nothing the program shows is seen (no terminal, standard output the null device), on
    // a rest that a setting of the clock ends, so that the rest may pass over readings.
    bool nothingSeen = false;
    std::string lineEnd = "\n";  // the platform's line end for lines other programs read
    int64_t giveUpAfterElapsed = 3 * millisecondsPerDay;
};

// A script whose clock starts at `clockStart` with `commandTail` as the command line.
inline Script startingAt(int64_t clockStart, std::string commandTail) {
    Script script;
    script.clockStart = clockStart;
    script.commandTail = std::move(commandTail);
    return script;
}

// One operation the program performed, in order: "clear", "place R,C,shown", "place R,C,hidden",
// "write <text>", "idle", "idle to the instant" (before a reading that may end the wait),
// "idle over N" and "idle over N to the instant" (a rest over a stretch of N readings, and whether
// the reading after them may end the wait), "key <text>".
using Event = std::string;

struct Record {
    enum class Ending : uint8_t { endProgram, returned, gaveUp, crashed };
    Ending ending = Ending::crashed;
    int exitCode = -1;
    std::string standardOutput;
    Screen screen;
    std::vector<Event> events;
    std::vector<std::string> clockReadings;  // each reading of the clock, hh:mm:ss.cc
    int64_t elapsed = 0;                     // simulated milliseconds from start to end
    int idleWaits = 0;
    std::vector<std::size_t> passEnds;  // each pass's end: how many events came before it
};

// Runs `program` against the script and gives back what it did.
Record run(const Script& script, const std::function<void()>& program);

// A whole program's run against a script, as each program's tests provide it.
using ProgramRun = Record (*)(const Script& script);

// The runs of a program with a command tail and a line end of the platform: each from the
// clock's default start, given up once `giveUpAfterElapsed` has passed.
inline auto commandLineRuns(ProgramRun programRun,
                            int64_t giveUpAfterElapsed = Script{}.giveUpAfterElapsed) {
    return [programRun, giveUpAfterElapsed](const std::string& commandTail,
                                            const std::string& lineEnd = "\n") {
        Script script;
        script.commandTail = commandTail;
        script.lineEnd = lineEnd;
        script.giveUpAfterElapsed = giveUpAfterElapsed;
        return programRun(script);
    };
}

}  // namespace console::sim
