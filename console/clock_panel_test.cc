/*
 * Runs a panel on the simulated console and compares the recorded events with the draws expected.
 * updatedFor builds the panel inside the simulated program, feeds it pairs of minute and clock
 * text and ends through ENDPROG, so a test works on the record of a finished run. The tests read
 * that record as the places of the full draws, as the events from one full draw up to the next, or
 * as the texts written.
 */
#include "console/clock_panel.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/sim/events.h"
#include "console/sim/simulated_console.h"

namespace {

using console::ClockPanel;
using console::sim::Event;
using console::sim::Record;

// A maker block whose first line, 38 characters long, puts the right-hand column at 41.
constexpr ClockPanel::MakerBlock makerBlock{
    "Notice line of exactly thirty-eight ch", "Name", "Street", "Town", "Voice", "Fax", "BBS",
};
// The places expected below spell out column 41, so a text of another length stops the build here
// instead of failing those tests.
static_assert(makerBlock[0].size() == 38);

// A first line of 20 characters: the right-hand column is 59.
constexpr ClockPanel::MakerBlock shortMakerBlock{
    "Twenty characters ok", "Name", "Street", "Town", "Voice", "Fax", "BBS",
};
// Keeps 79 - 20 = 59 true for the third case of the row rule test.
static_assert(shortMakerBlock[0].size() == 20);

// A full draw is the clearing, then a placement and a write for the title and each maker line.
constexpr std::ptrdiff_t fullDrawEvents = 1 + 2 * 8;

// Cycles through rows 1, 6 and 11: 6 is within 9 and gives 11, while 11 is past it and starts
// again. The 0 before the first draw gives 1.
int16_t everyFifthRow(int16_t lastRow) {
    return (lastRow < 1 || lastRow > 9) ? int16_t{1} : static_cast<int16_t>(lastRow + 5);
}

// Cycles through rows 1 to 14: 13 still steps to 14, and 14 goes back to 1.
int16_t downOneRow(int16_t lastRow) {
    return (lastRow < 1 || lastRow > 13) ? int16_t{1} : static_cast<int16_t>(lastRow + 1);
}

// The panel updated once for each minute given, with the clock text mm:ss of its minute.
Record updatedFor(const ClockPanel::MakerBlock& maker, ClockPanel::NextRow nextRow,
                  const std::vector<std::pair<int16_t, std::string>>& updates) {
    return console::sim::run({}, [&] {
        ClockPanel panel("Title", maker, nextRow);
        for (const auto& [minute, clockText] : updates) {
            panel.update(minute, clockText);
        }
        // ENDPROG does not return, so a step added to this run must come before it.
        console::ENDPROG(0);
    });
}

// The minutes count up from 0, so each update causes a full draw and the number of updates is the
// number of places in the record.
std::vector<std::pair<int16_t, std::string>> oneUpdateAMinute(int minutes) {
    std::vector<std::pair<int16_t, std::string>> updates;
    updates.reserve(static_cast<std::size_t>(minutes));
    for (int minute = 0; minute < minutes; ++minute) {
        updates.emplace_back(static_cast<int16_t>(minute), "00:00:00");
    }
    return updates;
}

// The number of expected places also sets the number of updates, so a case grows by adding places
// alone. Three rows with two columns repeat after six draws, fourteen rows after fourteen; the
// first two cases run past that point to show the return to 1,1.
TEST(ClockPanel, EachNewMinuteDrawsAtTheRowRulesNextRowWithTheColumnAlternating) {
    const struct {
        const ClockPanel::MakerBlock& maker;
        ClockPanel::NextRow nextRow;
        std::vector<std::string> places;
    } cases[] = {
        {makerBlock,
         everyFifthRow,
         {"1,1,hidden", "6,41,hidden", "11,1,hidden", "1,41,hidden", "6,1,hidden", "11,41,hidden",
          "1,1,hidden"}},
        {makerBlock,
         downOneRow,
         {"1,1,hidden", "2,41,hidden", "3,1,hidden", "4,41,hidden", "5,1,hidden", "6,41,hidden",
          "7,1,hidden", "8,41,hidden", "9,1,hidden", "10,41,hidden", "11,1,hidden", "12,41,hidden",
          "13,1,hidden", "14,41,hidden", "1,1,hidden", "2,41,hidden"}},
        {shortMakerBlock, everyFifthRow, {"1,1,hidden", "6,59,hidden", "11,1,hidden"}},
    };
    for (const auto& c : cases) {
        const Record record =
            updatedFor(c.maker, c.nextRow, oneUpdateAMinute(static_cast<int>(c.places.size())));
        EXPECT_EQ(console::sim::fullDrawPlaces(record), c.places);
    }
}

// Index 1 is the second draw, whose row 6 and column 41 both differ from the 1,1 of the first. The
// offsets 0, 2, 4 to 9 and 11 give rows 6, 8, 10 to 15 and 17.
TEST(ClockPanel, AFullDrawPlacesEachLineFromThePanelsRowAndColumn) {
    const Record record = updatedFor(makerBlock, everyFifthRow, {{0, "12:00:00"}, {1, "12:01:00"}});
    EXPECT_EQ(
        console::sim::fullDraw(record, 1),
        (std::vector<Event>{"clear", "place 6,41,hidden", "write Title", "place 8,41,hidden",
                            "write Notice line of exactly thirty-eight ch", "place 10,41,hidden",
                            "write Name", "place 11,41,hidden", "write Street",
                            "place 12,41,hidden", "write Town", "place 13,41,hidden", "write Voice",
                            "place 14,41,hidden", "write Fax", "place 15,41,hidden", "write BBS",
                            "place 17,41,hidden", "write 12:01:00"}));
}

// Minute 7 draws at row 1 and minute 8 at row 2, so their time lines stand in rows 12 and 13.
TEST(ClockPanel, WithinAMinuteOnlyTheTimeLineIsRewritten) {
    const Record record = updatedFor(
        makerBlock, downOneRow,
        {{7, "10:07:00"}, {7, "10:07:01"}, {7, "10:07:02"}, {8, "10:08:00"}, {8, "10:08:01"}});
    const std::vector<Event> firstDraw = console::sim::fullDraw(record, 0);
    // The 17 events of the drawing and the placement and write of one time line make 19. With
    // fewer than 17, begin() + fullDrawEvents would pass the end, so the test stops here.
    ASSERT_GE(firstDraw.size(), 19u);
    // Behind the drawing only one placement and one write for each update may remain, those of the
    // update that drew included.
    EXPECT_EQ(std::vector<Event>(firstDraw.begin() + fullDrawEvents, firstDraw.end()),
              (std::vector<Event>{"place 12,1,hidden", "write 10:07:00", "place 12,1,hidden",
                                  "write 10:07:01", "place 12,1,hidden", "write 10:07:02"}));
    const std::vector<Event> secondDraw = console::sim::fullDraw(record, 1);
    ASSERT_GE(secondDraw.size(), 19u);
    EXPECT_EQ(std::vector<Event>(secondDraw.begin() + fullDrawEvents, secondDraw.end()),
              (std::vector<Event>{"place 13,41,hidden", "write 10:08:00", "place 13,41,hidden",
                                  "write 10:08:01"}));
    // Five updates, but only two different minutes, hence two full draws.
    EXPECT_EQ(console::sim::fullDrawPlaces(record).size(), 2u);
}

// The array is gone once the constructor has returned, so update can draw only from the panel's
// own copy of the views. Their characters are string literals, which live on.
TEST(ClockPanel, DrawsTheMakerBlockItWasGivenAsATemporary) {
    const Record record = console::sim::run({}, [] {
        ClockPanel panel(
            "Title",
            ClockPanel::MakerBlock{"Notice", "Name", "Street", "Town", "Voice", "Fax", "BBS"},
            everyFifthRow);
        panel.update(0, "12:00:00");
        console::ENDPROG(0);
    });
    EXPECT_EQ(console::sim::writtenTexts(record.events),
              (std::vector<std::string>{"Title", "Notice", "Name", "Street", "Town", "Voice", "Fax",
                                        "BBS", "12:00:00"}));
}

}  // namespace
