// The console services on DOS itself: DOS (INT 21h) for standard output, standard input, the
// time of day, Ctrl+C and the exit; the PC BIOS for the screen (INT 10h) and the keyboard
// (INT 16h). While a wait loop rests, the time slice is given back to a multitasking host
// (INT 2Fh AX=1680h) and to resident programs (INT 28h), and the processor halted until the
// next interrupt: the time of day only moves with the timer's interrupt, and a key only comes
// with the keyboard's, so nothing is missed.
//
// Standard input that is the NUL device is no keyboard: nothing is ever read from it (DOS would
// give its end at once, DOSBox a zero byte on every read), and the wait goes on. A file or
// another device is read byte by byte.
#include "console/platform.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "console/clock_rest.h"
#include "console/screen_size.h"
#include "console/time_units.h"
#include "dos/bios_call.h"
#include "dos/failure_end.h"

// The Ctrl+C handler: returns at once, so DOS carries on with what it was doing.
asm(R"(
    .text
ignoreControlC:
    .byte 0xCF
)");
extern "C" char ignoreControlC[];

namespace console::platform {
namespace {

using dos::callDos;
using dos::callInterrupt;
using dos::highByte;
using dos::lowByte;
using dos::makeWord;
using dos::Registers;

constexpr uint16_t biosDataSegment = 0x40;
constexpr uint16_t keyboardFlagsOffset = 0x96;
constexpr uint8_t enhancedKeyboardBit = 0x10;
constexpr uint16_t hiddenCursor = 0x2707;  // start line with bit 5 set
constexpr uint8_t screenAttribute = 0x07;  // light grey on black
constexpr uint8_t controlCVector = 0x23;

struct Console {
    std::string commandTail;
    bool stdinIsConsole = false;
    bool stdinIsNull = false;
    bool enhancedKeyboard = false;
    uint16_t cursorShape = 0;
    bool screenUsed = false;
    uint8_t breakChecking = 0;
    dos::FarAddress controlCHandler{0, 0};
};

Console console;

void callVideo(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx) {
    dos::callWith<0x10>(ax, bx, cx, dx);
}

Registers callKeyboard(uint8_t function) {
    Registers r;
    r.ax = makeWord(function, 0);
    callInterrupt<0x16>(r);
    return r;
}

constexpr uint16_t consoleInputBit = 0x01;
constexpr uint16_t nullDeviceBit = 0x04;

// A character device with the given bit of its device information set: IOCTL 4400h.
bool isDevice(uint16_t handle, uint16_t deviceBit) {
    constexpr uint16_t characterDevice = 0x80;
    const Registers r = callDos(0x4400, handle);
    return !r.carry && (r.dx & characterDevice) != 0 && (r.dx & deviceBit) != 0;
}

std::string readCommandTail() {
    std::string tail;
    dos::forEachCommandTailByte([&tail](char byte) {
        tail += byte;
        return true;
    });
    return tail;
}

void takeControlC() {
    console.breakChecking = lowByte(callDos(0x3300).dx);
    callDos(0x3301, 0, 0, 0);
    console.controlCHandler = dos::interruptVector(controlCVector);
    dos::setInterruptVector(controlCVector, {dos::dataSegment(), dos::nearOffset(ignoreControlC)});
}

// What start changed: the cursor shape (once the screen was used) and the Ctrl+C handling.
void putBackConsole() {
    if (console.screenUsed) {
        callVideo(0x0100, 0, console.cursorShape, 0);
    }
    dos::setInterruptVector(controlCVector, console.controlCHandler);
    callDos(0x3301, 0, 0, console.breakChecking);
}

bool keyWaiting() {
    if (console.stdinIsNull) {
        return false;
    }
    if (!console.stdinIsConsole) {
        return true;  // a byte, or the end of the input, is there to be read at once
    }
    return !callKeyboard(console.enhancedKeyboard ? 0x11 : 0x01).zero;
}

KeyRead readConsoleKey() {
    const Registers r = callKeyboard(console.enhancedKeyboard ? 0x10 : 0x00);
    const uint8_t character = lowByte(r.ax);
    const uint8_t scanCode = highByte(r.ax);
    const bool prefixed = console.enhancedKeyboard && (character == 0xE0 || character == 0xF0);
    if (character != 0 && !(prefixed && scanCode != 0)) {
        return {std::string(1, static_cast<char>(character)), false};
    }
    std::string text(1, '\0');
    text += static_cast<char>(scanCode);
    return {text, false};
}

KeyRead readRedirectedByte() {
    volatile char byte = 0;
    const Registers r = callDos(0x3F00, 0, 1, dos::nearOffset(&byte));
    if (r.carry || r.ax == 0) {
        return {{}, true};
    }
    return {std::string(1, byte), false};
}

constexpr int32_t hundredthsPerDay = secondsPerDay * hundredthsPerSecond;

int32_t secondOfDay(const ClockReading& reading) {
    return console::secondOfDay(reading.hour, reading.minute, reading.second);
}

int32_t hundredthsOfDay(const ClockReading& reading) {
    return secondOfDay(reading) * hundredthsPerSecond + reading.hundredths;
}

// How long from `reading` until the clock text can next change, by the rule every platform
// rests by (clock_rest.h). DOS keeps only the local time of day.
int32_t hundredthsUntilClockTextChanges(const ClockReading& reading) {
    const bool jumps = localTimeJumpsAfterTheSecondOfDay(secondOfDay(reading));
    // At most a second and a half: 32 bits hold it, and the division needs no 64-bit helper.
    const auto rest = static_cast<int32_t>(nanosecondsUntilClockTextChanges(
        int64_t{reading.hundredths} * nanosecondsPerHundredth, jumps));
    return (rest + nanosecondsPerHundredth - 1) / nanosecondsPerHundredth;
}

// The hundredths from `earlier` to `later`, over midnight too.
int32_t hundredthsBetween(const ClockReading& earlier, const ClockReading& later) {
    return (hundredthsOfDay(later) - hundredthsOfDay(earlier) + hundredthsPerDay) %
           hundredthsPerDay;
}

void releaseTimeSlice() {
#ifndef DOS_WITHOUT_IDLE_CALLS
    Registers multiplex;
    multiplex.ax = 0x1680;
    callInterrupt<0x2F>(multiplex);
    Registers idle;
    callInterrupt<0x28>(idle);
    // With interrupts on, the next timer tick (18.2 a second) or keystroke ends the halt.
    asm volatile("sti\n\thlt");
#endif
}

}  // namespace

void start(int, char**) {
    console.commandTail = readCommandTail();
    takeControlC();
    dos::putBackOnFailure(putBackConsole);
    console.stdinIsConsole = isDevice(0, consoleInputBit);
    console.stdinIsNull = isDevice(0, nullDeviceBit);
    console.enhancedKeyboard =
        (dos::readFarByte(biosDataSegment, keyboardFlagsOffset) & enhancedKeyboardBit) != 0;
    Registers cursor;
    cursor.ax = 0x0300;
    callInterrupt<0x10>(cursor);
    console.cursorShape = cursor.cx;
}

std::string rawCommandTail() {
    return console.commandTail;
}

ClockReading readClock() {
    const Registers r = callDos(0x2C00);
    auto hour = static_cast<int16_t>(highByte(r.cx));
    // Some emulators count on past midnight (hour 24); the day starts again at 0.
    while (hour >= hoursPerDay) {
        hour = static_cast<int16_t>(hour - hoursPerDay);
    }
    return {hour, static_cast<int16_t>(lowByte(r.cx)), static_cast<int16_t>(highByte(r.dx)),
            static_cast<int16_t>(lowByte(r.dx))};
}

KeyRead pollKey() {
    if (!keyWaiting()) {
        return {{}, false};
    }
    return console.stdinIsConsole ? readConsoleKey() : readRedirectedByte();
}

bool hasKeyboard() {
    return console.stdinIsConsole;
}

void clearScreen() {
    console.screenUsed = true;
    constexpr uint16_t lastRow = screenRows - 1;  // 0-based, as the BIOS counts
    constexpr uint16_t lastColumn = screenColumns - 1;
    callVideo(0x0600, makeWord(screenAttribute, 0), 0, makeWord(lastRow - 1, lastColumn));
    callVideo(0x0200, 0, 0, makeWord(lastRow, 0));
    callVideo(0x0920, screenAttribute, lastColumn + 1, 0);
    callVideo(0x0200, 0, 0, 0);
}

void placeCursor(int16_t row, int16_t column, bool visible) {
    console.screenUsed = true;
    callVideo(0x0200, 0, 0,
              makeWord(static_cast<uint8_t>(row - 1), static_cast<uint8_t>(column - 1)));
    callVideo(0x0100, 0, visible ? console.cursorShape : hiddenCursor, 0);
}

void writeOut(const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        callDos(0x0200, 0, 0, static_cast<uint8_t>(bytes[i]));
    }
}

std::string_view lineEnd() {
    return "\r\n";
}

// Every byte went out as it was written.
void endPass() {}

void idleWait(bool wakeOnKey, bool) {
    const ClockReading started = readClock();
    const int32_t rest = hundredthsUntilClockTextChanges(started);
    while (!(wakeOnKey && keyWaiting()) && hundredthsBetween(started, readClock()) < rest) {
        releaseTimeSlice();
    }
}

void endProcess(uint8_t exitCode) {
    putBackConsole();
    dos::endWithCode(exitCode);
}

// DOS keeps only the time of day. The timer's tick count would count elapsed time, but only by an
// interrupt handler of the programs' own, for clock changes that on DOS only the user makes: the
// programs do without one and count on the time of day.
std::optional<int64_t> readElapsedClock() {
    return std::nullopt;
}

}  // namespace console::platform
