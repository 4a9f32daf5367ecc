// The platform functions of the simulated console, and the child process that runs a program
// against them.
#include "console/sim_console.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

#include "console/platform.h"

namespace console::sim {
namespace {

// State of one simulated run. The platform functions read the script and add to the record, and
// the indexes into the script only move forward.
struct Simulation {
    Script script;
    Record record;
    // Index of the first scripted key that pollKey has not handed out. Redirected input has an
    // index of its own below, since it is read byte by byte rather than key by key.
    std::size_t nextKey = 0;
    std::size_t nextInputByte = 0;
    std::size_t nextStep = 0;
    // Sum of the clock jumps already reached. It changes the time of day but not the elapsed time,
    // so a jump does not bring a scripted key any nearer.
    int64_t clockOffset = 0;
    int resultFd = -1;
};

Simulation* active = nullptr;  // set in the child only

// --- Passing the record from the child to the parent -------------------------------------------

void putNumber(std::string& out, int64_t value) {
    // Raw bytes in the machine's own order are enough, because after the fork both ends of the
    // pipe run the same program.
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The length goes first because a text may hold any byte, zero bytes and line ends included. "ab"
// takes 8 + 2 = 10 bytes.
void putText(std::string& out, const std::string& text) {
    putNumber(out, static_cast<int64_t>(text.size()));
    out += text;
}

struct Reader {
    const std::string& bytes;
    std::size_t at = 0;

    int64_t number() {
        int64_t value = 0;
        // A number that is not wholly there reads as 0, but the position still moves past the end,
        // so what follows a cut reads as 0 or as empty text.
        if (at + sizeof value <= bytes.size()) {
            std::memcpy(&value, bytes.data() + at, sizeof value);
        }
        at += sizeof value;
        return value;
    }
    std::string text() {
        const auto size = static_cast<std::size_t>(number());
        // substr clips a size that is too large but throws when the start lies beyond the end,
        // hence the check.
        std::string value = at <= bytes.size() ? bytes.substr(at, size) : std::string();
        at += size;
        return value;
    }
};

// The order of the fields is the whole format, with no tags between them. A field added here must
// be read at the same place in deserialized.
std::string serialized(const Record& record) {
    std::string out;
    putNumber(out, static_cast<int64_t>(record.ending));
    putNumber(out, record.exitCode);
    putText(out, record.standardOutput);
    for (int row = 1; row <= Screen::rows; ++row) {
        putText(out, record.screen.row(row));
    }
    putNumber(out, record.screen.cursorRow());
    putNumber(out, record.screen.cursorColumn());
    putNumber(out, record.screen.cursorVisible() ? 1 : 0);
    putNumber(out, static_cast<int64_t>(record.events.size()));
    for (const Event& event : record.events) {
        putText(out, event);
    }
    putNumber(out, static_cast<int64_t>(record.clockReadings.size()));
    for (const std::string& reading : record.clockReadings) {
        putText(out, reading);
    }
    putNumber(out, record.elapsed);
    putNumber(out, record.idleWaits);
    return out;
}

Record deserialized(const std::string& bytes) {
    Reader in{bytes};
    Record record;
    record.ending = static_cast<Record::Ending>(in.number());
    record.exitCode = static_cast<int>(in.number());
    record.standardOutput = in.text();
    for (int row = 1; row <= Screen::rows; ++row) {
        record.screen.setRow(row, in.text());
    }
    // Row and column are read in statements of their own, because C++ does not fix the order in
    // which the arguments of one call are evaluated.
    const auto cursorRow = static_cast<int>(in.number());
    const auto cursorColumn = static_cast<int>(in.number());
    record.screen.place(cursorRow, cursorColumn, in.number() != 0);
    for (int64_t count = in.number(); count > 0; --count) {
        record.events.push_back(in.text());
    }
    for (int64_t count = in.number(); count > 0; --count) {
        record.clockReadings.push_back(in.text());
    }
    record.elapsed = in.number();
    record.idleWaits = static_cast<int>(in.number());
    return record;
}

// Reached when the program returns, from endProcess and from advance. It leaves through _exit, so
// that exit handlers do not run and stdio buffers copied from the parent are not flushed a second
// time.
[[noreturn]] void finish(Record::Ending ending, int exitCode) {
    active->record.ending = ending;
    active->record.exitCode = exitCode;
    const std::string bytes = serialized(active->record);
    std::size_t sent = 0;
    // write may take fewer bytes than it is offered, so the rest is sent in further rounds.
    while (sent < bytes.size()) {
        const ssize_t written = ::write(active->resultFd, bytes.data() + sent, bytes.size() - sent);
        if (written <= 0) {
            break;
        }
        sent += static_cast<std::size_t>(written);
    }
    ::_exit(0);
}

// --- The simulated machine ---------------------------------------------------------------------

Simulation& sim() {
    return *active;
}

// Simulated time passes only here, called from readClock and idleWait. No real waiting takes
// place.
void advance(int64_t milliseconds) {
    Simulation& s = sim();
    s.record.elapsed += milliseconds;
    // The loop stops at the first step still ahead, so clockSteps must be in ascending order of
    // atElapsed. One long advance may apply several steps.
    while (s.nextStep < s.script.clockSteps.size() &&
           s.script.clockSteps[s.nextStep].atElapsed <= s.record.elapsed) {
        s.clockOffset += s.script.clockSteps[s.nextStep++].jumpMilliseconds;
    }
    // Ends a program that would otherwise wait on without end. The call does not return, so
    // nothing after advance in the caller runs either.
    if (s.record.elapsed > s.script.giveUpAfterElapsed) {
        finish(Record::Ending::gaveUp, -1);
    }
}

int64_t clockNow() {
    const Simulation& s = sim();
    const int64_t now = s.script.clockStart + s.record.elapsed + s.clockOffset;
    // The remainder of a negative number is negative in C++, so a day is added before the second
    // remainder. A time of -1 becomes millisecondsPerDay - 1.
    return ((now % millisecondsPerDay) + millisecondsPerDay) % millisecondsPerDay;
}

// Holds for 0 to 99 only: 47 gives '4' and '7', while 100 would give a character that is no digit.
std::string twoDigits(int64_t value) {
    return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

bool keyWaiting() {
    const Simulation& s = sim();
    switch (s.script.input) {
        case Input::console:
            return s.nextKey < s.script.keys.size() &&
                   s.script.keys[s.nextKey].atElapsed <= s.record.elapsed;
        case Input::file:
            return true;  // a byte or the end is always there to read
        // Once the bytes are used up the pipe just stays silent, so pollKey reports no key rather
        // than the end of input.
        case Input::openPipe:
            return s.nextInputByte < s.script.redirectedInput.size();
    }
    return false;
}

}  // namespace

// The program runs in a forked child, which works on its own copy of the script. Whatever it
// changes in memory is lost except for the record. If no pipe can be made, the program does not
// run and the result is a default record.
Record run(const Script& script, const std::function<void()>& program) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        static Simulation simulation;
        simulation.script = script;
        simulation.resultFd = channel[1];
        active = &simulation;
        program();
        finish(Record::Ending::returned, -1);
    }
    ::close(channel[1]);
    std::string bytes;
    char buffer[65536];
    // The parent reads to the end before it waits for the child. With the order reversed, a record
    // larger than the pipe holds would block the child in write and the parent in waitpid. The end
    // is seen only because the parent has closed its own copy of the writing end.
    for (ssize_t count; (count = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (count < 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (bytes.empty()) {
        return {};  // the child crashed before it could report
    }
    return deserialized(bytes);
}

}  // namespace console::sim

namespace console::platform {

using console::sim::active;

void start(int, char**) {}

std::string rawCommandTail() {
    return sim::sim().script.commandTail;
}

// A time of 3,723,456 ms is 3723 whole seconds and gives 1 h, 2 min, 3 s and 45 hundredths,
// recorded as "01:02:03.45".
ClockReading readClock() {
    const int64_t now = sim::clockNow();
    const int64_t seconds = now / 1000;
    ClockReading reading{static_cast<int16_t>(seconds / 3600),
                         static_cast<int16_t>(seconds / 60 % 60),
                         static_cast<int16_t>(seconds % 60), static_cast<int16_t>(now % 1000 / 10)};
    sim::sim().record.clockReadings.push_back(
        sim::twoDigits(reading.hour) + ":" + sim::twoDigits(reading.minute) + ":" +
        sim::twoDigits(reading.second) + "." + sim::twoDigits(reading.hundredths));
    // The cost of a reading is charged after it is taken, so it shows up in the next one.
    sim::advance(sim::sim().script.millisecondsPerReading);
    return reading;
}

// The flag in the result is true only at the end of a redirected file, and is so again at each
// later call. Polling takes no simulated time.
KeyRead pollKey() {
    sim::Simulation& s = sim::sim();
    if (!sim::keyWaiting()) {
        return {{}, false};
    }
    if (s.script.input == sim::Input::console) {
        std::string text = s.script.keys[s.nextKey++].text;
        s.record.events.push_back("key " + text);
        return {text, false};
    }
    if (s.nextInputByte >= s.script.redirectedInput.size()) {
        return {{}, true};
    }
    return {std::string(1, s.script.redirectedInput[s.nextInputByte++]), false};
}

void clearScreen() {
    sim::sim().record.screen.clear();
    sim::sim().record.events.emplace_back("clear");
}

void placeCursor(int16_t row, int16_t column, bool visible) {
    sim::sim().record.screen.place(row, column, visible);
    sim::sim().record.events.push_back("place " + std::to_string(row) + "," +
                                       std::to_string(column) + (visible ? ",shown" : ",hidden"));
}

void writeOut(const char* bytes, std::size_t count) {
    sim::Record& record = sim::sim().record;
    const std::string text(bytes, count);
    record.standardOutput += text;
    if (sim::sim().script.standardOutputIsScreen) {
        record.screen.show(text);
    }
    record.events.push_back("write " + text);
}

void idleWait(bool wakeOnKey) {
    sim::Simulation& s = sim::sim();
    ++s.record.idleWaits;
    s.record.events.emplace_back("idle");
    // The wait is counted and recorded even when a waiting key ends it at once.
    if (wakeOnKey && sim::keyWaiting()) {
        return;
    }
    const int64_t fraction = sim::clockNow() % 1000;
    // Sleeps to the next half or full second of the simulated clock: a fraction of 730 ms sleeps
    // 270 ms, and one of exactly 500 sleeps 500, so the sleep is never 0.
    int64_t sleep = fraction < 500 ? 500 - fraction : 1000 - fraction;
    if (wakeOnKey && s.script.input == sim::Input::console && s.nextKey < s.script.keys.size()) {
        // Positive here, because a key already due would have returned above. A key due in 100 ms
        // shortens a sleep of 270 to 100.
        const int64_t untilKey = s.script.keys[s.nextKey].atElapsed - s.record.elapsed;
        sleep = untilKey < sleep ? untilKey : sleep;
    }
    sim::advance(sleep);
}

void endProcess(uint8_t exitCode) {
    // The cursor shape of the start comes back; where the cursor stands does not change.
    sim::Screen& screen = active->record.screen;
    screen.place(screen.cursorRow(), screen.cursorColumn(), true);
    sim::finish(sim::Record::Ending::endProgram, exitCode);
}

}  // namespace console::platform
