// A line and its line ends, joined first and written with one STDWRITE call.
#pragma once

#include <string_view>

namespace console {

void writeLine(std::string_view line, int carriageReturnLineFeeds);

}  // namespace console
