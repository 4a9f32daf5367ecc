// Standard input, output and error as every later descriptor expects to find them.
#pragma once

namespace console::posix {

// Opens the null device over each of descriptors 0, 1 and 2 that was closed at start: otherwise
// the next descriptor the program opens (the rest's timer, the terminal) would take that number,
// and what is meant for standard output, say, would be written into it.
void openTheNullDeviceOverClosedStandardDescriptors();

}  // namespace console::posix
