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

// The events of each pass, from the start or the last pass's end to the pass's end; what came
// after the last pass's end (the ending) belongs to none.
std::vector<std::vector<Event>> passes(const Record& record);

// What a pass did, read from its events.
struct PassShape {
    int clockWrites = 0;     // clock texts written
    int keysRead = 0;        // keys that came to the program
    int rests = 0;           // rests among its events
    bool restFirst = false;  // its first event a rest: the one after the last pass's end
};
std::vector<PassShape> passShapes(const Record& record);

}  // namespace console::sim
