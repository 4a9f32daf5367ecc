// The text screen both programs draw on: 25 rows by 80 columns, counted from 1.
#pragma once

#include <cstdint>

namespace console {

constexpr int16_t screenRows = 25;
constexpr int16_t screenColumns = 80;

}  // namespace console
