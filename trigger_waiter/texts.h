// The fixed texts of ZEPHRA. The help lines keep their double blanks after full stops and "Ex:".
#pragma once

#include <array>
#include <string_view>

namespace zephra {

inline constexpr std::string_view title = "ZEPHRA Ver 1.0";

inline constexpr std::array<std::string_view, 8> helpLines{
    "ZEPHRA waits until the system clock reaches a time provided on the command",
    "line at execution.  Up to six (6) time triggers may be provided.  The",
    "DOS ERRORLEVEL is set by ZEPHRA on exit to 0 - 6 to allow a batch file",
    "to determine which time trigger caused ZEPHRA to EXIT.  ZEPHRA sets",
    "ERRORLEVEL to 0 if NO TIME TRIGGER IS PROVIDED or if the ESCape KEY is",
    "pressed.",
    "ZEPHRA should be executed with VALID MILITARY TIME parrameters on the",
    "command line (Ex:  ZEPHRA 00:00:00 03:30:10 12:00:05).",
};

}  // namespace zephra
