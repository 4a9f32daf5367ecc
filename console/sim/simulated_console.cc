// The platform functions of the simulated console. The runner that starts a program against
// them is per platform (run.h).
#include "console/sim/simulated_console.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "console/clock_rest.h"
#include "console/number_text/two_digits.h"
#include "console/platform.h"
#include "console/sim/run.h"
#include "console/terminal_rules/key_sequence.h"
#include "console/time_units.h"

namespace console::sim {

// The platform functions below take no context, so they all reach the run through this pointer;
// they may be called only while a runner has set it.
Simulation* active = nullptr;

namespace {

// --- The simulated machine ---------------------------------------------------------------------

Simulation& sim() {
    return *active;
}

// Each rest and each clock reading moves time on through here. Steps due at the new time are
// applied, the one at exactly that time included, so the script must list them in rising order. A
// run may reach the give-up time exactly; one millisecond more ends it, and finish does not
// return.
void advance(int64_t milliseconds) {
    Simulation& s = sim();
    s.record.elapsed += milliseconds;
    while (s.nextStep < s.script.clockSteps.size() &&
           s.script.clockSteps[s.nextStep].atElapsed <= s.record.elapsed) {
        s.clockOffset += s.script.clockSteps[s.nextStep++].jumpMilliseconds;
    }
    if (s.record.elapsed > s.script.giveUpAfterElapsed) {
        finish(Record::Ending::gaveUp, -1);
    }
}

// The elapsed clock counts from long before the run, as a clock since the system started does.
constexpr int64_t elapsedClockAtStart = 7 * millisecondsPerDay;

int64_t clockNow() {
    const Simulation& s = sim();
    const int64_t now = s.script.clockStart + s.record.elapsed + s.clockOffset;
    // The remainder of a negative number is negative in C++, so a day is added and the remainder
    // taken again. A clock started at 0 and set back by 1000 ms gives -1000, then 86399000, which
    // is 23:59:59.
    return ((now % millisecondsPerDay) + millisecondsPerDay) % millisecondsPerDay;
}

// Looks only at the next key in the script, so a key listed too early holds back those after it. A
// key due at this very moment has arrived.
bool keyArrived() {
    const Simulation& s = sim();
    return s.nextKey < s.script.keys.size() &&
           s.script.keys[s.nextKey].atElapsed <= s.record.elapsed;
}

bool keyWaiting() {
    const Simulation& s = sim();
    switch (s.script.input) {
        case Input::console:
            return keyArrived();
        case Input::terminal:
            return keyArrived() || !s.terminalBytes.empty();
        case Input::file:
            return true;  // a byte or the end is always there to read
        case Input::openPipe:
            // An open pipe that has run out just has nothing waiting, so pollKey reports no end
            // for it; only a file does that.
            return s.nextInputByte < s.script.redirectedInput.size();
        case Input::none:
            break;
    }
    return false;
}

// Joins all keys that have arrived, so a key sequence scripted in several parts can come together
// as it would from a terminal.
void takeArrivedBytes(std::string& bytes) {
    Simulation& s = sim();
    while (keyArrived()) {
        bytes += s.script.keys[s.nextKey++].text;
    }
}

// Later than any scripted time, so the comparisons and std::min below need no special case for
// nothing more to come.
constexpr int64_t never = INT64_MAX;

int64_t nextKeyAt() {
    const Simulation& s = sim();
    return s.nextKey < s.script.keys.size() ? s.script.keys[s.nextKey].atElapsed : never;
}

// The next signal from now on; the ones before have come and gone.
int64_t nextSignalAt() {
    Simulation& s = sim();
    const std::vector<int64_t>& signals = s.script.signalsAtElapsed;
    // A signal due exactly now is kept. Whoever wakes on it must therefore count it as taken, or
    // the next wait would end on the same one at once.
    while (s.nextSignal < signals.size() && signals[s.nextSignal] < s.record.elapsed) {
        ++s.nextSignal;
    }
    return s.nextSignal < signals.size() ? signals[s.nextSignal] : never;
}

void advanceTo(int64_t elapsed) {
    // Time never runs back: a moment already past advances by 0, which still applies the clock
    // steps that are due.
    advance(elapsed > sim().record.elapsed ? elapsed - sim().record.elapsed : 0);
}

int64_t nextClockStepAt() {
    const Simulation& s = sim();
    return s.nextStep < s.script.clockSteps.size() ? s.script.clockSteps[s.nextStep].atElapsed
                                                   : never;
}

platform::ClockReading readingAt(int64_t now) {
    // For example, 45296780 ms is 45296 whole seconds: hour 12, minute 754 % 60 = 34, second 56,
    // and the remaining 780 ms give 78 hundredths, cut and not rounded.
    const int64_t seconds = now / millisecondsPerSecond;
    return {static_cast<int16_t>(seconds / secondsPerHour),
            static_cast<int16_t>(seconds / secondsPerMinute % minutesPerHour),
            static_cast<int16_t>(seconds % secondsPerMinute),
            static_cast<int16_t>(now % millisecondsPerSecond / millisecondsPerHundredth)};
}

// The simulated clock keeps only the local time of day.
bool localTimeJumpsAfter(int64_t now) {
    return localTimeJumpsAfterTheSecondOfDay(static_cast<int32_t>(now / millisecondsPerSecond));
}

// A clock reading as the record lists it: hh:mm:ss.cc.
std::string readingText(const platform::ClockReading& reading) {
    // The pattern supplies the separators and the terminator; only the digit pairs at 0, 3, 6 and
    // 9 are written over.
    char text[] = "hh:mm:ss.cc";
    writeTwoDigits(text, reading.hour);
    writeTwoDigits(text + 3, reading.minute);
    writeTwoDigits(text + 6, reading.second);
    writeTwoDigits(text + 9, reading.hundredths);
    return text;
}

// Rests `milliseconds`, or until a key comes (`wakeOnKey`), a signal comes, or, with
// `endsOnASetting`, the clock is set.
void restFor(int64_t milliseconds, bool wakeOnKey, bool endsOnASetting) {
    Simulation& s = sim();
    // Bytes of a file or a pipe have no arrival time in the script, so they cannot end a rest that
    // has begun.
    const bool keysTyped = s.script.input == Input::console || s.script.input == Input::terminal;
    int64_t wakeAt = s.record.elapsed + milliseconds;
    if (wakeOnKey && keysTyped) {
        wakeAt = std::min(wakeAt, nextKeyAt());
    }
    if (endsOnASetting) {
        wakeAt = std::min(wakeAt, nextClockStepAt());
    }
    // The signal wins only when it is strictly earlier. In a rest from 0 to 500, one at 300 ends
    // it at 300 and is used up; one at 500 changes nothing and is left for the next wait.
    if (nextSignalAt() < wakeAt) {
        wakeAt = s.script.signalsAtElapsed[s.nextSignal++];
    }
    advanceTo(wakeAt);
}

// The terminal's bytes as the simulated clock brings them, and the signals that cut waits short.
class TerminalBytes final : public KeyBytes {
  public:
    Wait waitForMore(std::string& bytes, int64_t nanoseconds) override {
        const int64_t limit = sim().record.elapsed + millisecondsRoundedUp(nanoseconds);
        const int64_t byteAt = nextKeyAt();
        const int64_t signalAt = nextSignalAt();
        // Bytes that come together with a signal, or right at the limit, are taken first; the
        // signal then stays for the next wait.
        if (byteAt <= limit && byteAt <= signalAt) {
            // Time must move before the bytes are taken, because only keys due by the elapsed time
            // count as arrived.
            advanceTo(byteAt);
            takeArrivedBytes(bytes);
            return Wait::bytesCame;
        }
        if (signalAt <= limit) {
            advanceTo(signalAt);
            ++sim().nextSignal;
            return Wait::interrupted;
        }
        advanceTo(limit);
        return Wait::gapPassed;
    }

    // Runs on the same elapsed time as the waits, so a step of the scripted clock does not disturb
    // the gaps measured between bytes.
    int64_t nanosecondsNow() override { return sim().record.elapsed * nanosecondsPerMillisecond; }
};

}  // namespace

}  // namespace console::sim

namespace console::platform {

using console::sim::active;

void start(int, char**) {}

std::string rawCommandTail() {
    return sim::sim().script.commandTail;
}

ClockReading readClock() {
    const ClockReading reading = sim::readingAt(sim::clockNow());
    // Listed before time moves on: the reading shows the moment before its own cost, and it is in
    // the record even when that cost reaches the give-up time and ends the run. With a cost above
    // 0, a program that reads without resting still comes to an end.
    sim::sim().record.clockReadings.push_back(sim::readingText(reading));
    sim::advance(sim::sim().script.millisecondsPerReading);
    return reading;
}

std::optional<int64_t> readElapsedClock() {
    const sim::Simulation& s = sim::sim();
    if (!s.script.hasElapsedClock) {
        return std::nullopt;
    }
    // Clock steps are left out, so this clock never jumps when the time of day is set.
    return sim::elapsedClockAtStart + s.record.elapsed;
}

KeyRead pollKey() {
    sim::Simulation& s = sim::sim();
    // The second field tells the end of the input; nothing waiting is not an end.
    if (!sim::keyWaiting()) {
        return {{}, false};
    }
    if (s.script.input == sim::Input::console) {
        // On a console, each scripted entry is one whole key, and one call takes one of them.
        std::string text = s.script.keys[s.nextKey++].text;
        s.record.events.push_back("key " + text);
        return {text, false};
    }
    if (s.script.input == sim::Input::terminal) {
        // What takeKey leaves in terminalBytes stays for the next call, and keyWaiting counts it
        // as a key waiting. Through the terminal object takeKey can wait for more bytes, which
        // moves the simulated time on.
        sim::takeArrivedBytes(s.terminalBytes);
        sim::TerminalBytes terminal;
        std::string text = takeKey(s.terminalBytes, terminal);
        s.record.events.push_back("key " + text);
        return {text, false};
    }
    // Only a file or an open pipe gets this far. Their bytes are handed out one at a time and
    // leave no "key" event, so passShapes does not count them.
    if (s.nextInputByte >= s.script.redirectedInput.size()) {
        return {{}, true};
    }
    return {std::string(1, s.script.redirectedInput[s.nextInputByte++]), false};
}

bool hasKeyboard() {
    const sim::Input input = sim::sim().script.input;
    return input == sim::Input::console || input == sim::Input::terminal;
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

void endPass() {
    sim::Record& record = sim::sim().record;
    // The number of events so far, which is the exclusive end that passes in events.cc cuts at.
    record.passEnds.push_back(record.events.size());
}

void writeOut(const char* bytes, std::size_t count) {
    sim::Record& record = sim::sim().record;
    const std::string text(bytes, count);
    record.standardOutput += text;
    // Redirected output is still recorded but never shows on the screen, while clearing and
    // placing act on the screen either way.
    if (sim::sim().script.standardOutputIsScreen) {
        record.screen.show(text);
    }
    record.events.push_back("write " + text);
}

std::string_view lineEnd() {
    return sim::sim().script.lineEnd;
}

void idleWait(bool wakeOnKey, bool toTheInstant) {
    sim::Simulation& s = sim::sim();
    // Counted and recorded before the look at the keys, so a rest that a waiting key cuts to
    // nothing still appears in the record.
    ++s.record.idleWaits;
    s.record.events.emplace_back(toTheInstant ? "idle to the instant" : "idle");
    if (wakeOnKey && sim::keyWaiting()) {
        return;
    }
    const int64_t now = sim::clockNow();
    // The time into the current second goes in as nanoseconds, and the result comes back to
    // milliseconds for the simulated clock. Whether the rest is to the instant changes only the
    // event's text, not its length.
    const int64_t rest = nanosecondsUntilClockTextChanges(
        now % millisecondsPerSecond * nanosecondsPerMillisecond, sim::localTimeJumpsAfter(now));
    // The last argument is false: a clock step during this rest moves the time of day but does not
    // wake the program.
    sim::restFor(rest / nanosecondsPerMillisecond, wakeOnKey, false);
}

bool restMayPassOverReadings() {
    return sim::sim().script.nothingSeen;
}

// The rest of the timer that a setting of the clock cancels: a step of the scripted clock ends it.
void idleWaitOver(bool wakeOnKey, bool toTheInstant, const Stretch& stretch) {
    sim::Simulation& s = sim::sim();
    ++s.record.idleWaits;
    s.record.events.push_back("idle over " + std::to_string(stretch.readings) +
                              (toTheInstant ? " to the instant" : ""));
    if (wakeOnKey && sim::keyWaiting()) {
        return;
    }
    const int64_t now = sim::clockNow();
    const bool jumps = sim::localTimeJumpsAfter(now);
    // The rest runs to the next change of the clock text and then over the whole stretch, both
    // reckoned from the same moment, so the clock is looked at once for the two.
    const int64_t rest = nanosecondsUntilClockTextChanges(
                             now % millisecondsPerSecond * nanosecondsPerMillisecond, jumps) +
                         nanosecondsOverTheStretch(stretch, sim::readingAt(now), jumps);
    sim::restFor(rest / nanosecondsPerMillisecond, wakeOnKey, true);
}

void endProcess(uint8_t exitCode) {
    // The cursor shape of the start comes back; where the cursor stands does not change.
    sim::Screen& screen = active->record.screen;
    screen.place(screen.cursorRow(), screen.cursorColumn(), true);
    // Does not return, so the screen must be put right before it. The code is between 0 and 255
    // and cannot be mistaken for the -1 of a run that returned or gave up.
    sim::finish(sim::Record::Ending::endProgram, exitCode);
}

}  // namespace console::platform
