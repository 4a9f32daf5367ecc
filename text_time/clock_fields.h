// The hour, minute and second of a clock text, read field by field.
#pragma once

#include <cstdint>
#include <string>

namespace text_time {

struct ClockFields {
    int16_t hour;
    int16_t minute;
    int16_t second;
};

// Splits hh:mm:ss at ":" with each field trimmed at both ends and reads each field as a rounded
// number; a missing field, or one whose value does not fit 16 bits, reads as 0.
ClockFields clockFields(const std::string& clockText);

}  // namespace text_time
