#pragma once

#include <cstdint>

namespace morvante {

// Waits with the clock panel on the screen until `count` seconds have passed on the clock since
// `startSeconds` (seconds since midnight), then shows the end screen. A count below 1 ends on
// the first pass.
[[noreturn]] void countDown(int32_t startSeconds, int32_t count);

}  // namespace morvante
