// A table of the powers of ten from 10^0 to 10^(count - 1), made at compile time, for the number
// conversions: exact doubles up to 10^22, exact 64-bit integers up to 10^19.
#pragma once

#include <array>
#include <cstddef>

namespace console {

template <typename Number, std::size_t count>
constexpr std::array<Number, count> powersOfTen() {
    std::array<Number, count> powers{};
    Number power = 1;
    for (Number& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}

}  // namespace console
