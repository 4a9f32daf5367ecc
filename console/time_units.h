// The units every clock of the console services is counted in, and the one rounding between
// them that a timeout needs.
#pragma once

#include <cstdint>

namespace console {

// The time of day.
constexpr int32_t secondsPerMinute = 60;
constexpr int32_t minutesPerHour = 60;
constexpr int32_t hoursPerDay = 24;
constexpr int32_t secondsPerHour = minutesPerHour * secondsPerMinute;
constexpr int32_t secondsPerDay = hoursPerDay * secondsPerHour;
// The finest step of every platform's clock reading.
constexpr int32_t hundredthsPerSecond = 100;

constexpr int64_t millisecondsPerSecond = 1000;
constexpr int64_t millisecondsPerHundredth = millisecondsPerSecond / hundredthsPerSecond;
constexpr int64_t millisecondsPerDay = int64_t{secondsPerDay} * millisecondsPerSecond;
constexpr int64_t nanosecondsPerMillisecond = 1'000'000;
constexpr int64_t nanosecondsPerSecond = millisecondsPerSecond * nanosecondsPerMillisecond;
// In 32 bits, so that a 32-bit system (and DOS) divides by it without a 64-bit helper.
constexpr auto nanosecondsPerHundredth =
    static_cast<int32_t>(nanosecondsPerSecond / hundredthsPerSecond);

// Seconds since midnight of a local time of day.
constexpr int32_t secondOfDay(int32_t hour, int32_t minute, int32_t second) {
    return (hour * minutesPerHour + minute) * secondsPerMinute + second;
}

// Nanoseconds as whole milliseconds, rounded up: a timeout in milliseconds that ends no earlier
// than the nanoseconds asked for.
constexpr int64_t millisecondsRoundedUp(int64_t nanoseconds) {
    return (nanoseconds + nanosecondsPerMillisecond - 1) / nanosecondsPerMillisecond;
}

}  // namespace console
