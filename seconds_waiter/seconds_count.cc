/*
 * Works in two steps: TXT2NUM makes a number of the text, then ROUND32 rounds it and checks its
 * range.
 */
#include "seconds_waiter/seconds_count.h"

#include "console/number_text/number_text.h"

namespace morvante {

std::optional<int32_t> secondsCount(const std::string& commandLine) {
    return console::ROUND32(console::TXT2NUM(commandLine));
}

}  // namespace morvante
