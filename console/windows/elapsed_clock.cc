// The elapsed clock on Windows: the milliseconds since Windows started, sleep and hibernation
// included; setting the time of day does not move them. They advance in steps of the system
// timer's tick (about 16 ms).
#include <windows.h>

#include <cstdint>
#include <optional>

#include "console/platform.h"

namespace console::platform {

std::optional<int64_t> readElapsedClock() {
    return static_cast<int64_t>(GetTickCount64());
}

}  // namespace console::platform
