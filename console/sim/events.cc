/*
 * Turns the flat list of event strings that the simulated console records into the things a test
 * compares: texts, placements, full draws and passes. It works by matching the exact words the
 * platform functions put in front of each event, so a change of wording there must be made here
 * too. Passes are cut out by the event counts in passEnds, and their shapes are then counted from
 * those pieces. The record is only read; the results are copies.
 */
#include "console/sim/events.h"

#include <algorithm>
#include <cstddef>

namespace console::sim {
namespace {

// The blank belongs to the prefix, so cutting the prefix off leaves the text exactly as it was
// written, its own leading blanks included.
constexpr std::string_view writePrefix = "write ";
constexpr std::string_view placePrefix = "place ";

}  // namespace

std::vector<std::string> writtenTexts(const std::vector<Event>& events) {
    std::vector<std::string> texts;
    for (const Event& event : events) {
        if (event.starts_with(writePrefix)) {
            texts.push_back(event.substr(writePrefix.size()));
        }
    }
    return texts;
}

// The prefix takes 6 characters and hh:mm:ss 8, so the colons stand at 6 + 2 = 8 and 6 + 5 = 11.
// The size is compared first, which keeps both indexes in range.
bool isClockWrite(const Event& event) {
    return event.size() == writePrefix.size() + 8 && event.starts_with(writePrefix) &&
           event[8] == ':' && event[11] == ':';
}

std::vector<std::string> shownClockTexts(const Record& record) {
    std::vector<std::string> texts;
    for (const Event& event : record.events) {
        if (isClockWrite(event)) {
            texts.push_back(event.substr(writePrefix.size()));
        }
    }
    return texts;
}

std::vector<std::string> fullDrawPlaces(const Record& record) {
    std::vector<std::string> places;
    // Written as i + 1 < size because size - 1 would wrap around for a record without events.
    for (std::size_t i = 0; i + 1 < record.events.size(); ++i) {
        if (record.events[i] == "clear" && record.events[i + 1].starts_with(placePrefix)) {
            places.push_back(record.events[i + 1].substr(placePrefix.size()));
        }
    }
    return places;
}

std::vector<Event> fullDraw(const Record& record, std::size_t index) {
    const auto& events = record.events;
    auto start = events.begin();
    for (std::size_t seen = 0;; ++seen) {
        start = std::find(start, events.end(), "clear");
        if (start == events.end() || seen == index) {
            break;
        }
        // Steps past the clearing just counted; the next search would otherwise find the same one
        // again.
        ++start;
    }
    if (start == events.end()) {
        return {};
    }
    // The search begins after the clearing itself, or it would stop there at once and give an
    // empty range.
    return {start, std::find(start + 1, events.end(), "clear")};
}

std::vector<std::vector<Event>> passes(const Record& record) {
    std::vector<std::vector<Event>> passes;
    std::size_t start = 0;
    // Each end is a count of events, so it is exclusive: ends 3, 3 and 5 give events 0 to 2, an
    // empty pass, and events 3 and 4.
    for (const std::size_t end : record.passEnds) {
        const auto from = record.events.begin() + static_cast<std::ptrdiff_t>(start);
        passes.emplace_back(from, record.events.begin() + static_cast<std::ptrdiff_t>(end));
        start = end;
    }
    return passes;
}

std::vector<PassShape> passShapes(const Record& record) {
    // Matches the plain rest, the one to the instant and the one over a stretch, which all begin
    // with this word.
    const auto isRest = [](const Event& event) { return event.starts_with("idle"); };
    std::vector<PassShape> shapes;
    for (const std::vector<Event>& pass : passes(record)) {
        PassShape shape;
        for (const Event& event : pass) {
            shape.clockWrites += isClockWrite(event) ? 1 : 0;
            shape.keysRead += event.starts_with("key ") ? 1 : 0;
            shape.rests += isRest(event) ? 1 : 0;
        }
        shape.restFirst = !pass.empty() && isRest(pass.front());
        shapes.push_back(shape);
    }
    return shapes;
}

}  // namespace console::sim
