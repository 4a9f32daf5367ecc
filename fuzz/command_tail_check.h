// The command-tail rules the command-line targets check CMDTAIL against.
#pragma once

#include <string>

#include "fuzz/fuzz_check.h"

namespace fuzz {

// Leading blanks skipped, cut at a carriage return or a zero byte, a to z upper-cased, at most
// 32767 characters.
inline std::string expectedCommandTail(const std::string& raw) {
    std::size_t from = raw.find_first_not_of(' ');
    std::string tail;
    for (std::size_t i = from; from != std::string::npos && i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\r' || c == '\0' || tail.size() == maxTextLength) {
            break;
        }
        tail += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return tail;
}

}  // namespace fuzz
