/*
 * Turns clock readings into seconds since the start's midnight, adding 86400 for each midnight
 * counted so far.
 */
#include "seconds_waiter/day_clock.h"

namespace morvante {
namespace {

constexpr int64_t secondsPerDay = 86'400;
constexpr int64_t halfADay = secondsPerDay / 2;

}  // namespace

DayClock::DayClock(int32_t startSeconds, int64_t endSeconds)
    : countsMidnights_(endSeconds > secondsPerDay), last_(startSeconds) {}

int64_t DayClock::since(int32_t secondsSinceMidnight) {
    // After 86390, a reading of 5 lies below 86390 - 43200, so a midnight is counted and the
    // result is 86405.
    if (countsMidnights_ && int64_t{secondsSinceMidnight} < int64_t{last_} - halfADay) {
        ++midnightsPassed_;
    }
    last_ = secondsSinceMidnight;
    return midnightsPassed_ * secondsPerDay + secondsSinceMidnight;
}

}  // namespace morvante
