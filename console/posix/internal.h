// What the files of the POSIX backend share among themselves.
#pragma once

namespace console::posix {

// The null device, opened where a standard descriptor is missing.
inline constexpr char nullDevicePath[] = "/dev/null";

// Whether the descriptor is the null device: nothing written to it is ever read, and nothing is
// ever read from it.
bool isTheNullDevice(int fd);

}  // namespace console::posix
