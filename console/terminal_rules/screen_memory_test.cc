/*
 * Drives one ScreenMemory through two screens, comparing its texts as strings and checking where
 * the cursor was left.
 */
#include "console/terminal_rules/screen_memory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives each text as "row,column text", so one comparison covers place, content and order.
std::vector<std::string> shown(const console::ScreenMemory& memory) {
    std::vector<std::string> texts;
    for (const console::ScreenMemory::Text& text : memory.texts()) {
        texts.push_back(std::to_string(text.row) + "," + std::to_string(text.column) + " " +
                        text.text);
    }
    return texts;
}

TEST(ScreenMemory, KeepsTheLatestTextAtEachPlaceUntilTheScreenIsCleared) {
    console::ScreenMemory memory;
    // Nothing was placed yet, so this text belongs to the starting place 1,1.
    memory.wrote("at home");
    memory.placed(6, 41);
    memory.wrote("TITLE");
    memory.placed(17, 41);
    memory.wrote("12:00:00");
    memory.placed(17, 41);
    memory.wrote("12:00:01");
    EXPECT_EQ(shown(memory),
              (std::vector<std::string>{"1,1 at home", "6,41 TITLE", "17,41 12:00:01"}));
    EXPECT_FALSE(memory.placedSinceText());

    // Clearing also puts the place back from 17,41 to 1,1, where the next text starts.
    memory.cleared();
    EXPECT_TRUE(memory.texts().empty());
    memory.wrote("line 1\r\n");
    memory.wrote("line 2\r\n");  // no placement between: one text from row 1
    memory.placed(21, 1);
    EXPECT_EQ(shown(memory), (std::vector<std::string>{"1,1 line 1\r\nline 2\r\n"}));
    EXPECT_TRUE(memory.placedSinceText());
    EXPECT_EQ(memory.placedRow(), 21);
    EXPECT_EQ(memory.placedColumn(), 1);
}

}  // namespace
