// Seconds since midnight from a clock text hh:mm:ss.
#pragma once

#include <cstdint>
#include <string>

namespace text_time {

// 0 for a text shorter than 5 characters. The minute term is formed in 16 bits, so characters
// above "9" in the minute places can make it negative.
int32_t TIME2SEC(const std::string& text);

}  // namespace text_time
