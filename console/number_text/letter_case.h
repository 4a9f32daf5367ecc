// Upper-casing as the command tail and the number texts read letters: only a to z change; every
// other byte, those above 127 included, stays as it is.
#pragma once

namespace console {

constexpr char upperCased(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace console
