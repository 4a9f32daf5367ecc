/*
 * Counts on past midnight by comparing each reading with the previous one, so readings must be
 * passed in the order taken.
 */
#include "seconds_waiter/day_clock.h"

#include "console/time_units.h"

namespace morvante {
namespace {

using console::secondsPerDay;

constexpr int64_t halfADay = secondsPerDay / 2;

}  // namespace

DayClock::DayClock(int32_t startSeconds) : last_(startSeconds) {}

int64_t DayClock::since(int32_t secondsSinceMidnight) {
    // After 86390, a reading of 5 is below 43190, so the first midnight is counted and 86405
    // returned.
    if (int64_t{secondsSinceMidnight} < int64_t{last_} - halfADay) {
        ++midnightsPassed_;
    }
    last_ = secondsSinceMidnight;
    return midnightsPassed_ * secondsPerDay + secondsSinceMidnight;
}

}  // namespace morvante
