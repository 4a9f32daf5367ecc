// Reading a simulated run's events back: what was written, and where the screen was drawn anew.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "console/sim/simulated_console.h"

namespace console::sim {

// The texts written, in order.
std::vector<std::string> writtenTexts(const std::vector<Event>& events);

// Whether the event writes a clock text hh:mm:ss.
bool isClockWrite(const Event& event);

// The clock texts written, in order.
std::vector<std::string> shownClockTexts(const Record& record);

// Where each clearing of the screen was followed by a placement: that placement's "R,C,hidden"
// or "R,C,shown".
std::vector<std::string> fullDrawPlaces(const Record& record);

// The events from the clearing of the screen number `index` (0 for the first) up to the next
// clearing or the end; empty when there were fewer clearings.
std::vector<Event> fullDraw(const Record& record, std::size_t index);

}  // namespace console::sim
