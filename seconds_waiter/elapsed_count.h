// When a count of seconds runs out on the elapsed clock.
//
// The count runs from the phase of the start reading, so that the wait ends where it would on a
// clock that nobody sets: the start reading's text is the time of day rounded to its second, that
// text changes each time the time of day passes a half second, and a count of N runs out at the
// change at which the text would reach the start text plus N, between N - 1 and N seconds after
// the start reading. The passes of the wait come at the clock text's changes, so with the time
// of day left alone the wait ends at that change; after the time of day was set, at the first
// pass that finds the count run out.
#pragma once

#include <cstdint>

namespace morvante {

// How much earlier than the instant it computes a pass may find the count and still end the wait.
// A pass woken right at the clock text's change finds a little less elapsed time than the
// computed instant: the start reading names only its hundredth of a second (the instant is up to
// 10 ms earlier than computed), the elapsed clock may advance in ticks (Windows' tick count by
// about 16 ms, so that the difference of two readings can come out a tick short), and the two
// clocks are read one after the other. A twentieth of a second covers all of that with room, and
// is far below the second between two changes, so no pass of the change before ends the wait; a
// pass that comes between changes (the first, or one after the time of day was set) ends it at
// most that much before the instant.
inline constexpr int64_t endToleranceMilliseconds = 50;

// The milliseconds after the start reading at which a count of `count` seconds runs out, when the
// time of day was `startHundredths` (0 to 99) past its whole second at the start reading. Negative
// for a negative count; computed in 64 bits, so that no count wraps.
int64_t millisecondsUntilCountRunsOut(int16_t startHundredths, int32_t count);

// Whether a pass that finds `elapsed` milliseconds since the start reading ends the wait.
bool countHasRunOut(int64_t elapsed, int16_t startHundredths, int32_t count);

// How many of the clock readings after a pass that found `elapsed` cannot end the wait: the r-th
// reading after the pass comes within r seconds of it, so it cannot end the wait when a pass r
// seconds later would still not find the count run out. At most the longest stretch a rest
// passes over (console::longestStretch, an hour's readings).
int32_t readingsBeforeTheCountRunsOut(int64_t elapsed, int16_t startHundredths, int32_t count);

}  // namespace morvante
