// The units every clock of the console services is counted in.
#pragma once

#include <cstdint>

namespace console {

constexpr int64_t millisecondsPerSecond = 1000;
constexpr int64_t nanosecondsPerMillisecond = 1'000'000;
constexpr int64_t nanosecondsPerSecond = millisecondsPerSecond * nanosecondsPerMillisecond;

}  // namespace console
