// The console seam as the command-line fuzz targets stand it in: the command tail and the clock
// come from the input, and every other service stops the run, since nothing before the start of
// a wait may reach the screen, the keyboard or the process exit.
#pragma once

#include <string>

#include "console/platform.h"

namespace fuzz {

void setRawCommandTail(std::string tail);
void setClockReading(console::platform::ClockReading reading);

}  // namespace fuzz
