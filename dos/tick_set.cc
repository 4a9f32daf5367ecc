// TICKSET: a test helper that sets the time of day through the BIOS tick count (INT 1Ah function
// 01h; DOSBox does not take INT 21h function 2Dh), then runs a program, and may set the clock
// once more while the program waits:
//
//   TICKSET start PROGRAM.COM [arguments]
//   TICKSET start at to PROGRAM.COM [arguments]
//
// Each time is hh:mm:ss. The clock is set to `start` and the program run; with `at` and `to`, the
// first timer tick that finds the clock at `at` or later sets it to `to`, through a handler on
// the user timer interrupt (1Ch) that the BIOS calls on every tick, 18.2 a second. Afterwards
// TICKS.TXT holds one line: the ticks the run took before that setting and after it (0 without
// one), and the time of day at the end of the run as INT 21h function 2Ch gave it, hh:mm:ss.cc.
// ERRORLEVEL is the program's exit code, or 255 when TICKSET itself could not do its part.
#include <cstdint>

#include "dos/bios_call.h"
#include "dos/child_program.h"

extern "C" {
// Shared with the tick handler below, which reaches them through CS.
volatile uint32_t ticksOfRun;
volatile uint32_t ticksAtStep;
volatile uint8_t stepPending;
volatile uint32_t stepAtTicks;
volatile uint16_t stepToHigh;
volatile uint16_t stepToLow;
volatile uint16_t previousHandler[2];  // offset, segment
extern char tickHandler[];
}

// Every tick: count it, set the clock when it is due, then go on to the handler found before.
asm(R"(
    .text
    .globl tickHandler
tickHandler:
    pushw %ds
    pushl %eax
    pushw %cx
    pushw %dx
    incl %cs:ticksOfRun
    cmpb $0, %cs:stepPending
    je 1f
    movw $0x40, %ax
    movw %ax, %ds
    movl %ds:0x6C, %eax    # the BIOS tick count
    cmpl %cs:stepAtTicks, %eax
    jb 1f
    movb $0, %cs:stepPending
    movl %cs:ticksOfRun, %eax
    movl %eax, %cs:ticksAtStep
    movw %cs:stepToHigh, %cx
    movw %cs:stepToLow, %dx
    movb $0x01, %ah
    int $0x1A
1:
    popw %dx
    popw %cx
    popl %eax
    popw %ds
    ljmpw *%cs:previousHandler
)");

namespace {

using dos::callDos;
using dos::nearOffset;
using dos::Registers;

constexpr uint8_t helperFailed = 255;
constexpr uint8_t userTimerVector = 0x1C;

// The BIOS tick count at a time of day given in seconds: the first tick at which INT 21h
// function 2Ch reads that second or later. A second is 1491475 / 81920 ticks (the timer's
// 1193182 Hz over 65536), taken apart so that 32 bits hold every product.
uint32_t ticksAt(uint32_t seconds) {
    constexpr uint32_t wholeTicksPerSecond = 18;
    constexpr uint32_t fractionNumerator = 16915;
    constexpr uint32_t fractionDenominator = 81920;
    return seconds * wholeTicksPerSecond +
           (seconds * fractionNumerator + fractionDenominator - 1) / fractionDenominator;
}

void setTicks(uint32_t ticks) {
    Registers r;
    r.ax = 0x0100;
    r.cx = static_cast<uint16_t>(ticks >> 16);
    r.dx = static_cast<uint16_t>(ticks & 0xFFFFu);
    dos::callInterrupt<0x1A>(r);
}

// The command line: up to three times hh:mm:ss, then the program and its arguments.
char text[128];
uint32_t times[3];  // seconds of the day
uint16_t timeCount = 0;
dos::ChildProgram child;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The time at `at` as seconds of the day; `at` is left after it.
bool readTime(uint16_t& at, uint32_t& seconds) {
    constexpr uint32_t fieldSeconds[3] = {3600, 60, 1};
    seconds = 0;
    for (uint16_t field = 0; field < 3; ++field) {
        uint32_t value = 0;
        while (isDigit(text[at])) {
            value = value * 10 + static_cast<uint32_t>(text[at++] - '0');
        }
        seconds += value * fieldSeconds[field];
        if (field < 2 && text[at++] != ':') {
            return false;
        }
    }
    return text[at] == ' ';
}

bool readCommandLine() {
    uint16_t length = 0;
    dos::forEachCommandTailByte([&length](char byte) {
        text[length++] = byte;
        return length + 1u < sizeof text;
    });
    uint16_t at = 0;
    for (;;) {
        while (text[at] == ' ') {
            ++at;
        }
        if (timeCount == 3 || !isDigit(text[at])) {
            break;
        }
        if (!readTime(at, times[timeCount++])) {
            return false;
        }
    }
    while (at < length && child.take(text[at])) {
        ++at;
    }
    return (timeCount == 1 || timeCount == 3) && child.named();
}

char line[48];
uint16_t lineLength = 0;

void put(char character) {
    line[lineLength++] = character;
}

void putNumber(uint32_t value) {
    char digits[10];
    uint16_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0) {
        put(digits[--count]);
    }
}

void putTwoDigits(uint8_t value) {
    put(static_cast<char>('0' + value / 10));
    put(static_cast<char>('0' + value % 10));
}

const char ticksFile[] = "TICKS.TXT";

bool writeTicks(uint32_t before, uint32_t after, const Registers& endTime) {
    putNumber(before);
    put(' ');
    putNumber(after);
    put(' ');
    putTwoDigits(dos::highByte(endTime.cx));
    put(':');
    putTwoDigits(dos::lowByte(endTime.cx));
    put(':');
    putTwoDigits(dos::highByte(endTime.dx));
    put('.');
    putTwoDigits(dos::lowByte(endTime.dx));
    put('\r');
    put('\n');
    const Registers created = callDos(0x3C00, 0, 0, nearOffset(ticksFile));
    if (created.carry) {
        return false;
    }
    const Registers written = callDos(0x4000, created.ax, lineLength, nearOffset(line));
    callDos(0x3E00, created.ax);
    return !written.carry && written.ax == lineLength;
}

}  // namespace

int main(int, char**) {
    if (!readCommandLine() || !dos::keepOnly64Kilobytes()) {
        return helperFailed;
    }
    stepPending = timeCount == 3 ? 1 : 0;
    stepAtTicks = ticksAt(times[1]);
    const uint32_t stepTo = ticksAt(times[2]);
    stepToHigh = static_cast<uint16_t>(stepTo >> 16);
    stepToLow = static_cast<uint16_t>(stepTo & 0xFFFFu);
    const dos::FarAddress previous = dos::interruptVector(userTimerVector);
    previousHandler[0] = previous.offset;
    previousHandler[1] = previous.segment;
    setTicks(ticksAt(times[0]));
    dos::setInterruptVector(userTimerVector, {dos::dataSegment(), nearOffset(tickHandler)});
    const bool ran = child.run();
    dos::setInterruptVector(userTimerVector, previous);
    const uint8_t exitCode = dos::lowByte(callDos(0x4D00).ax);
    const Registers endTime = callDos(0x2C00);
    const uint32_t total = ticksOfRun;
    const uint32_t before = ticksAtStep != 0 ? ticksAtStep : total;
    const bool written = writeTicks(before, total - before, endTime);
    return ran && written ? exitCode : helperFailed;
}
