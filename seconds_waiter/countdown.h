#pragma once

#include <cstdint>
#include <optional>

namespace morvante {

// The start reading of a countdown: the time of day, and the elapsed clock read just after it.
struct CountdownStart {
    int32_t seconds;                             // seconds since midnight of its clock text
    int16_t hundredths;                          // how far the time of day was past its second
    std::optional<int64_t> elapsedMilliseconds;  // empty where the platform has no elapsed clock
};

// Waits with the clock panel on the screen until `count` seconds have passed since the start
// reading, then shows the end screen. A count below 1 ends on the first pass.
//
// The seconds are elapsed time where the platform has an elapsed clock: no setting of the time of
// day and no daylight-saving change moves the end. Elsewhere they are counted on the time of day
// itself, which a clock set forward shortens and one set back lengthens.
[[noreturn]] void countDown(const CountdownStart& start, int32_t count);

}  // namespace morvante
