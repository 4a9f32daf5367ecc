#include "text_time/time_seconds.h"

#include "text_time/time_word.h"

namespace text_time {
namespace {

// The minute term is formed in 16 bits: minutes of 547 and more (possible only with characters
// above "9" in the minute places) wrap the product, and its low 16 bits count as signed.
int32_t minuteTerm(int16_t minute) {
    const auto product = static_cast<uint16_t>(static_cast<uint16_t>(minute) * 60U);
    return static_cast<int32_t>(static_cast<int16_t>(product));
}

}  // namespace

int32_t TIME2SEC(const std::string& text) {
    if (text.size() < 5) {
        return 0;
    }
    int16_t hour = 0;
    int16_t minute = 0;
    int16_t second = 0;
    TXT2TIME(hour, minute, second, text);
    return static_cast<int32_t>(hour) * 3600 + minuteTerm(minute) + static_cast<int32_t>(second);
}

}  // namespace text_time
