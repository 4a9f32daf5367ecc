// The seam between the portable console services and one platform, whose backend defines these
// functions: posix/, windows/ and dos_bios/ for the platforms, mostly in their platform.cc (the
// elapsed clock is in elapsed_clock.cc on POSIX and Windows, and Windows and DOS share the rest
// over a stretch, rest_one_pass_a_second.cc); the simulated console of the tests (sim/); the
// fuzzers' stand-in. The build links exactly one backend.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"

namespace console::platform {

void start(int argc, char** argv);

// The command tail as the platform holds it, before the blank, case and length rules.
std::string rawCommandTail();

// The local time of day to the hundredth of a second.
struct ClockReading {
    int16_t hour;
    int16_t minute;
    int16_t second;
    int16_t hundredths;
};
ClockReading readClock();

// Milliseconds on a clock that no setting of the time of day and no daylight-saving change
// moves, from an origin of the platform's choosing; empty where the platform has no such clock.
std::optional<int64_t> readElapsedClock();

// One keystroke as KEYPOLL gives it, or the end of a redirected standard input.
struct KeyRead {
    std::string text;
    bool endOfInput;
};
KeyRead pollKey();
// Whether standard input is the keyboard (console.h's hasKeyboard), as found at start.
bool hasKeyboard();

void clearScreen();
void placeCursor(int16_t row, int16_t column, bool visible);
void writeOut(const char* bytes, std::size_t count);
// The line end of a line meant for other programs to read (the version line), as the platform's
// own tools write it: a line feed on POSIX, where a carriage return would stay in a value a
// script captures; carriage return and line feed on DOS and Windows, whose console needs both.
std::string_view lineEnd();
// The end of a pass (console.h's endPass): what the pass wrote is handed over as one piece.
void endPass();
// `toTheInstant`: the rest ends when the clock text changes, not a little after it.
void idleWait(bool wakeOnKey, bool toTheInstant);
// Whether idleWaitOver passes over readings (console.h's restMayPassOverReadings).
bool restMayPassOverReadings();
// idleWait over the stretch as well; `toTheInstant` is about the reading after the stretch.
void idleWaitOver(bool wakeOnKey, bool toTheInstant, const Stretch& stretch);

// Puts back the cursor (when the screen was used) and the console modes, then ends the process.
[[noreturn]] void endProcess(uint8_t exitCode);

}  // namespace console::platform
