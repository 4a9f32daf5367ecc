// The console services on a POSIX terminal, put together from their parts:
//   terminal       which terminal the program draws on, and whether it is the program's now
//   terminal_following  the screen and the keys following who holds the terminal, once a pass
//   screen         what it draws there, and the bytes that draw it
//   output         outputs that never hold up a pass
//   keyboard       standard input as the keyboard, and the terminal's modes
//   signals        the signals the program handles, let in only inside the rest
//   standard_descriptors  0, 1 and 2 open before anything else is
//   clock          the time of day in local time, and the monotonic clock
//   time_zone      the system's time zone, read again at each minute's end
//   elapsed_clock  the clock that no setting of the time of day moves
//   rest_*         the rest between passes
//   internal       what the other parts share: the null device
//   cxx_runtime    the few pieces of the C++ runtime the programs reach
//
// The job-control contract: once a pass, after the rest, the program asks whether its terminal
// is its own (the ownership rule of terminal.h), and acts on what changed. Out of the
// foreground it writes nothing to the terminal (screen operations and, when standard output is
// the terminal, the texts too: the screen memory keeps them), reads no keys and holds no modes;
// whatever was queued for the terminal is dropped. The cursor and autowrap go back as they were
// once after each loss, as soon as the shell has the terminal (a script's background command
// loses it when the script ends), and never while another job has it, whose screen they would
// change; not at all where the terminal stops background output (TOSTOP). Back in the foreground
// it takes the modes again and paints its whole screen. Ctrl+Z (SIGTSTP) stops it with the cursor
// shown on a line of its own and the modes put back. SIGTERM and SIGHUP end it the same way, with
// the status of the signal.
//
// A standard output that is not the terminal (a file, a pipe) receives every text as always,
// through a bounded queue of its own, whether the program is in the foreground or not.
//
// Nothing is seen when the program draws on no terminal (none was found, or neither standard
// input nor standard output is the terminal, which it then leaves alone) and standard output is
// the null device. Only then may the rest pass over clock readings that cannot end the wait, on
// the timer rest that a setting of the clock ends. A terminal the program draws on is seen even
// from the background, since `fg` brings the job forward without a signal that would end a long
// rest; a file or a pipe gets its time line every second.
#include "console/platform.h"

#include <time.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "console/clock_rest.h"
#include "console/command_words.h"
#include "console/output_queue.h"
#include "console/posix/clock.h"
#include "console/posix/internal.h"
#include "console/posix/keyboard.h"
#include "console/posix/output.h"
#include "console/posix/rest.h"
#include "console/posix/screen.h"
#include "console/posix/signals.h"
#include "console/posix/standard_descriptors.h"
#include "console/posix/terminal.h"
#include "console/posix/terminal_following.h"

namespace console::platform {
namespace {

using posix::signalNotes;

// How long the last screen has to go out at the end, whatever the outputs can take.
constexpr int64_t endingDrainNanoseconds = nanosecondsPerSecond;

posix::FoundTerminal terminal;
posix::TerminalScreen screen;
posix::OutputSink redirectedOutput;  // standard output, when it is not the terminal
posix::Keyboard keyboard;
bool owned = false;  // the terminal is the program's, as the last look found
bool clearedThisPass = false;
bool restedAfterThePass = true;  // a rest came between the last pass's end and now
bool nothingSeen = false;
std::string commandTail;

// Once a pass: the terminal as it is now, after whatever happened in the rest.
void followTheTerminal() {
    const bool continued = signalNotes.continued != 0;
    const bool resized = signalNotes.resized != 0;
    signalNotes.continued = 0;
    signalNotes.resized = 0;
    const posix::TerminalLook look{posix::terminalHolder(terminal), continued, resized};
    owned = posix::followTheTerminal(screen, keyboard, terminal, owned, look);
}

void handOverThePass(bool closing) {
    screen.endPass(closing);
    redirectedOutput.endPiece(passOutputKind(closing, clearedThisPass));
    clearedThisPass = false;
}

// The last screen and the terminal's state put back, within a bounded time.
void leaveTheTerminal(bool ownLine) {
    if (!owned) {
        posix::giveBackTheScreen(screen, terminal, posix::terminalHolder(terminal));
    }
    screen.leave(ownLine);
    handOverThePass(true);
    posix::drainWithin(screen.output(), redirectedOutput, endingDrainNanoseconds);
    keyboard.putBackModes();
}

// The terminal given back as it was, then the stop itself.
void stopWithTheTerminalGivenBack() {
    screen.leave(true);
    screen.output().endPiece(OutputKind::closing);
    screen.own(false);  // nothing queued goes out after the stop
    keyboard.putBackModes();
    posix::stopAsAsked();
    owned = false;
}

void actOnSignals() {
    if (signalNotes.endingSignal != 0) {
        leaveTheTerminal(true);
        posix::endBySignal(signalNotes.endingSignal);
    }
    if (signalNotes.stopAsked != 0) {
        stopWithTheTerminalGivenBack();
    }
}

// Signals come in only in the rest, which a pass that read a key skips: the next pass lets them in
// on its way, so that no stream of keys holds them off.
void letInSignalsWithoutARest() {
    if (posix::letInWaitingSignals()) {
        actOnSignals();
        followTheTerminal();
    }
}

}  // namespace

void start(int argc, char** argv) {
    posix::openTheNullDeviceOverClosedStandardDescriptors();
    commandTail = joinedArguments(argc, argv);
    posix::takeSignals();
    terminal = posix::findTerminal();
    if (terminal.fd >= 0) {
        screen.attach(terminal.fd, terminal.placesTheCursor);
    }
    if (!terminal.standardOutputIsIt) {
        redirectedOutput.open(STDOUT_FILENO, posix::wayToWrite(STDOUT_FILENO));
    }
    nothingSeen = terminal.fd < 0 && posix::isTheNullDevice(STDOUT_FILENO);
    keyboard.find(terminal.keys, !terminal.standardOutputIsAPipe);
    followTheTerminal();
}

std::string rawCommandTail() {
    return commandTail;
}

ClockReading readClock() {
    return posix::readLocalClock();
}

KeyRead pollKey() {
    // The last pass did not rest (it read a key): no signal came in since it ended.
    if (!restedAfterThePass) {
        letInSignalsWithoutARest();
    }
    return keyboard.poll();
}

bool hasKeyboard() {
    return keyboard.isTerminal();
}

void clearScreen() {
    clearedThisPass = true;
    screen.clear();
}

void placeCursor(int16_t row, int16_t column, bool visible) {
    screen.place(row, column, visible);
}

void writeOut(const char* bytes, std::size_t count) {
    if (terminal.standardOutputIsIt) {
        screen.write({bytes, count});
    } else {
        redirectedOutput.pending().append(bytes, count);
    }
}

std::string_view lineEnd() {
    return "\n";
}

void endPass() {
    handOverThePass(false);
    restedAfterThePass = false;
}

void idleWait(bool wakeOnKey, bool toTheInstant) {
    restedAfterThePass = true;
    if (!(wakeOnKey && keyboard.bytesWaiting())) {
        const timespec now = posix::timeOfDay();
        const int64_t rest =
            nanosecondsUntilClockTextChanges(now.tv_nsec, posix::localTimeJumpsAfter(now.tv_sec));
        const int keyFd = wakeOnKey ? keyboard.wakeDescriptor() : -1;
        keyboard.restFoundInput(posix::restFor(now, rest, keyFd, posix::restMask(), toTheInstant));
    }
    actOnSignals();
    followTheTerminal();
}

bool restMayPassOverReadings() {
    return nothingSeen && posix::restPassesOverReadings();
}

// Only the timer rest passes over readings, and it ends on time without being asked to.
void idleWaitOver(bool wakeOnKey, bool, const Stretch& stretch) {
    restedAfterThePass = true;
    if (!(wakeOnKey && keyboard.bytesWaiting())) {
        const timespec now = posix::timeOfDay();
        const platform::ClockReading reading = posix::localReadingAt(now);
        const bool jumps = posix::localTimeJumpsAfter(now.tv_sec);
        const int64_t rest = nanosecondsUntilClockTextChanges(now.tv_nsec, jumps);
        const int64_t over = nanosecondsOverTheStretch(stretch, reading, jumps);
        const int keyFd = wakeOnKey ? keyboard.wakeDescriptor() : -1;
        keyboard.restFoundInput(posix::restOver(now, rest, over, keyFd, posix::restMask()));
    }
    actOnSignals();
    followTheTerminal();
}

void endProcess(uint8_t exitCode) {
    leaveTheTerminal(false);
    ::_exit(exitCode);
}

}  // namespace console::platform
