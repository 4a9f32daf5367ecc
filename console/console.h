// The console services both programs rest on: the command line, the time of day, a key read that
// never waits, the text screen, the process exit, and the writer of texts to standard output.
//
// Every platform stands these in through a backend of its own, a folder beside this header behind
// the functions of platform.h, which the programs never see. They see this header, the conversions
// of number_text.h, and the portable pieces: the clock panel (clock_panel.h) and the screen writer
// (line_writer.h), built on these services alone, and the usual options (command_option.h), which
// also take the platform's line end for the version line from platform.h. The texts those show are
// the programs' own, handed over by each call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/screen_size.h"

namespace console {

// Called once by main before the program's first own step: takes the console state (which
// handles are the console, the cursor shape and terminal modes to put back) and makes Ctrl+C and
// Ctrl+Break harmless for the whole run.
void start(int argc, char** argv);

// The command tail: leading blanks skipped, cut at a carriage return or zero byte, letters a to z
// upper-cased, at most 32767 characters. Blanks at its end stay.
std::string CMDTAIL();

// The time of day as hh:mm:ss, rounded to the nearest second; 24:00:00 in the last half second
// of a day.
std::string CLOCKTXT();

// The hour, minute and second of a clock text.
struct TimeOfDay {
    int16_t hour;
    int16_t minute;
    int16_t second;

    friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

// One reading of the clock: the text CLOCKTXT gives, the time of day it shows, and the hundredths
// of a second (0 to 99) by which the time of day was past its whole second before the rounding,
// so that a pass that needs more than the text reads the clock once and never reads its own text
// back.
struct ClockTime {
    std::string text;
    TimeOfDay shows;
    int16_t hundredths;
};
ClockTime readClockTime();

// What the clock text shows one second after `now`, as long as local time runs on: 23:59:59 is
// followed by 24:00:00 (the last half second of a day), and that by 00:00:00.
TimeOfDay secondAfter(TimeOfDay now);

// Whether the clock text ever shows the time: 00:00:00 to 23:59:59, and 24:00:00 in the last
// half second of a day.
bool isClockReading(TimeOfDay time);

// Milliseconds from an origin of the platform's choosing on a clock that no setting of the time
// of day and no daylight-saving change moves; empty where the platform has no such clock (DOS).
std::optional<int64_t> elapsedMilliseconds();

// One keystroke without waiting: empty when none is waiting, one character for a key with a
// character code (Escape 27, Ctrl+C 3), code 0 and the scan code for an extended key, two zeros
// for a key with neither. When standard input is not the console, one byte of it; at the end of
// that input the program ends through ENDPROG's steps with exit code 0.
std::string KEYPOLL();

// Whether standard input is the keyboard, from which Escape can come: not a file, a pipe, the
// null device or a missing input, which KEYPOLL reads byte by byte or not at all. Found at start;
// the same for the whole run.
bool hasKeyboard();

// Blanks all 25 rows and puts the cursor at row 1, column 1; its visibility is unchanged.
void SCRCLEAR();

// Moves the cursor to row 1..25, column 1..80; cursor flag 0 hides it, 1 shows it.
void SCRPLACE(int16_t row, int16_t column, int16_t cursorFlag);

// Ends the process with the code's low 8 bits as exit code (0 without a code), after putting back
// the cursor and the console modes found at start.
[[noreturn]] void ENDPROG(int16_t exitCode);
[[noreturn]] void ENDPROG();

// Hands the text to standard output unchanged; nothing for an empty text. Failures are ignored.
void STDWRITE(std::string_view text);

// The end of a pass: what it wrote goes out together. A wait loop ends every pass with it, once,
// before the pass's rest or, where the pass does not rest, before the next pass.
void endPass();

// Rests between two passes of a wait loop that found nothing to do: returns when the clock text
// can next have changed (when the time of day next passes a half second, at most a second away), or
// earlier when a key is waiting and the caller reads keys. When the next clock reading may end the
// wait, the rest ends at that instant itself, which may cost a wakeup more; otherwise it may end a
// little after it.
enum class KeyWake : uint8_t { ignoreKeys, onKey };
enum class NextReading : uint8_t { cannotEndTheWait, mayEndTheWait };
void IDLEWAIT(KeyWake keyWake, NextReading nextReading);

// Whether the rest may pass over clock readings that cannot end the wait: only where nothing the
// program writes or draws can be seen (it draws on no terminal, and standard output is the null
// device), so that no time line anybody reads is left out, and only on a rest that a setting of
// the clock ends at once. Found at start; the same for the whole run. Where it is false, every
// rest ends at the next clock reading.
bool restMayPassOverReadings();

// Clock readings that cannot end the wait: the `readings` readings that come after the one that
// showed `after`, as long as local time runs on.
struct Stretch {
    TimeOfDay after;
    int32_t readings;
};

// The most readings a stretch passes over: with the reading after it, an hour.
inline constexpr int32_t longestStretch = 3599;

// IDLEWAIT over a stretch as well, where restMayPassOverReadings: the rest ends at the change at
// which the reading after the stretch is read (`readingAfterIt` tells whether that one may end the
// wait), or earlier for a key, a signal or a setting of the clock, as any rest does. It passes
// over none of them when the clock text no longer shows the stretch's `after`, or where local time
// jumps at the next whole second, whose readings the stretch did not foresee.
void IDLEWAIT(KeyWake keyWake, NextReading readingAfterIt, const Stretch& stretch);

}  // namespace console
