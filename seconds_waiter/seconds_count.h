#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace morvante {

// The whole command line read as one number of seconds, rounded half to even; empty when the
// rounded value does not fit 32 bits.
std::optional<int32_t> secondsCount(const std::string& commandLine);

}  // namespace morvante
