/*
 * Repeats WriteFile on what is left, so a write that takes only part of a piece loses nothing.
 */
#include "console/windows/internal.h"

#include <algorithm>
#include <cstddef>

namespace console::windows {

bool writeWhole(HANDLE handle, std::string_view bytes) {
    constexpr std::size_t largestPiece = 0x10000;
    while (!bytes.empty()) {
        DWORD written = 0;
        const auto piece = static_cast<DWORD>(std::min(bytes.size(), largestPiece));
        // A successful write of zero bytes would otherwise repeat forever.
        if (!WriteFile(handle, bytes.data(), piece, &written, nullptr) || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace console::windows
