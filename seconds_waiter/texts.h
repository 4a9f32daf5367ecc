// The fixed texts of MORVANTE. Help line 4 keeps its two blanks after "Ex:" and after "30".
#pragma once

#include <array>
#include <string_view>

namespace morvante {

inline constexpr std::string_view title = "MORVANTE Ver 1.0";

inline constexpr std::array<std::string_view, 4> helpLines{
    "MORVANTE sits in a loop and waits a number of seconds provided on the",
    "command line at execution.",
    "MORVANTE is executed with the number of seconds to kill on the command line.",
    "(Ex:  MORVANTE 30  - will kill 30 seconds!).",
};

}  // namespace morvante
