/*
 * Two file-level values carry the input: the setters store a command tail and a clock reading, and
 * the start-up reads them back through the console services. Both outlive a run, so each must be
 * set again or the previous input's value remains.
 */
#include "fuzz/fuzz_platform.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

namespace {

std::string rawTail;
console::platform::ClockReading clock{0, 0, 0, 0};

[[noreturn]] void unexpected(const char* service) {
    std::fprintf(stderr, "the start-up reached the console service %s\n", service);
    __builtin_trap();
}

}  // namespace

namespace fuzz {

void setRawCommandTail(std::string tail) {
    rawTail = std::move(tail);
}

void setClockReading(console::platform::ClockReading reading) {
    clock = reading;
}

}  // namespace fuzz

namespace console::platform {

void start(int, char**) {
    unexpected("start");
}
std::string rawCommandTail() {
    return rawTail;
}
ClockReading readClock() {
    return clock;
}
// The start-up reads the elapsed clock beside the time of day; its value enters no check.
std::optional<int64_t> readElapsedClock() {
    // Holds 0 rather than being empty: the caller sees an elapsed clock that stands still.
    return 0;
}
KeyRead pollKey() {
    unexpected("pollKey");
}
bool hasKeyboard() {
    unexpected("hasKeyboard");
}
void clearScreen() {
    unexpected("clearScreen");
}
void placeCursor(int16_t, int16_t, bool) {
    unexpected("placeCursor");
}
void writeOut(const char*, std::size_t) {
    unexpected("writeOut");
}
std::string_view lineEnd() {
    unexpected("lineEnd");
}
void endPass() {
    unexpected("endPass");
}
void idleWait(bool, bool) {
    unexpected("idleWait");
}
bool restMayPassOverReadings() {
    unexpected("restMayPassOverReadings");
}
void idleWaitOver(bool, bool, const Stretch&) {
    unexpected("idleWaitOver");
}
// Traps for every exit code, 0 included.
void endProcess(uint8_t) {
    unexpected("endProcess");
}

}  // namespace console::platform
