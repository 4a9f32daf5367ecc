// What the files of the Windows backend share among themselves, beside the console's handles
// (console.h).
#pragma once

#include <windows.h>

#include <string_view>

namespace console::windows {

// Writes all of `bytes` to a file, pipe or console handle, in pieces of at most 64 KB, the most a
// console is sure to take in one write. False when a write fails or takes nothing; the rest then
// stays unwritten.
bool writeWhole(HANDLE handle, std::string_view bytes);

}  // namespace console::windows
