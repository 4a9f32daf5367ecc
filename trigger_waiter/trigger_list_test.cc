/*
 * Checks which words of a command line become triggers and where the list stops. Command lines are
 * built into a list and unpacked again, so the expected times show the rounding and wrapping of
 * the packed word. Two further tests build long lines to check the count and the table size, which
 * differ when a word ends the list early.
 */
#include "trigger_waiter/trigger_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text_time/time_word.h"

namespace {

struct Unpacked {
    int hour;
    int minute;
    int second;
    bool operator==(const Unpacked&) const = default;
};

std::vector<Unpacked> triggersOf(const std::string& commandLine) {
    const zephra::TriggerList list = zephra::buildTriggerList(commandLine);
    std::vector<Unpacked> triggers;
    // This 16-bit counter needs a count below 32767, so the largest list is checked by its sizes
    // instead.
    for (int16_t i = 1; i <= list.count; ++i) {
        int16_t hour = 0;
        int16_t minute = 0;
        int16_t second = 0;
        text_time::TIMEUNPK(hour, minute, second, list.table[static_cast<std::size_t>(i)]);
        triggers.push_back({hour, minute, second});
    }
    return triggers;
}

TEST(TriggerList, WordsBecomePackedTriggersUntilTheFirstWordThatIsNotOne) {
    // "12:99:00" gives minute 99 - 64 = 35, and "1.5:2.5:3.5" rounds halves to the even number: 2,
    // 2, 4. "12: 00 :05" splits into "12:", "00" and ":05"; the first is 12:00:00 and the second,
    // without a colon, ends the list.
    const struct {
        std::string commandLine;
        std::vector<Unpacked> triggers;
    } cases[] = {
        {"00:00:00 03:30:10 12:00:05", {{0, 0, 0}, {3, 30, 10}, {12, 0, 4}}},
        {"AB:CD:EF", {{0, 0, 0}}},
        {"12:99:00", {{12, 35, 0}}},
        {"32:00:00", {{0, 0, 0}}},
        {"24:00:00", {{24, 0, 0}}},
        {"25:99:99", {{25, 35, 34}}},
        {"-1:00:00", {{31, 0, 0}}},
        {"1.5:2.5:3.5", {{2, 2, 4}}},
        {"12:30:00:99", {{12, 30, 0}}},
        {"12:30", {{12, 30, 0}}},
        {"7:0:0 7:0 17:30 0:0:30", {{7, 0, 0}, {7, 0, 0}, {17, 30, 0}, {0, 0, 30}}},
        {"12:00:00 X 13:00:00", {{12, 0, 0}}},
        {"12:00:00  13:00:00", {{12, 0, 0}}},
        {"12:00:00 13:00:00 ", {{12, 0, 0}, {13, 0, 0}}},
        {"X 12:00:00", {}},
        {"12 : 00 : 00", {}},
        {"12:00:00 40000:00:00 13:00:00", {{12, 0, 0}}},
        {"12:00:00 1:1E9:0", {{12, 0, 0}}},
        {"\t12:00:05\x01", {{12, 0, 4}}},
        {"12: 00 :05", {{12, 0, 0}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(triggersOf(c.commandLine), c.triggers) << c.commandLine;
    }
}

TEST(TriggerList, HasNoCapAndKeepsATableEntryForEveryWord) {
    std::string commandLine;
    for (int i = 0; i < 300; ++i) {
        commandLine += (i == 0 ? "" : " ") + std::string("01:02:") + std::to_string(i % 60);
    }
    const zephra::TriggerList list = zephra::buildTriggerList(commandLine + " END");
    EXPECT_EQ(list.count, 300);
    // 300 triggers, the word END and the unused entry 0.
    EXPECT_EQ(list.table.size(), 302u);
    // Trigger 300 comes from i = 299, whose second 299 % 60 = 59 is stored as 58.
    EXPECT_EQ(triggersOf(commandLine)[299], (Unpacked{1, 2, 58}));
}

TEST(TriggerList, TheLargestWordCountIsTakenWhole) {
    std::string commandLine = ":";  // a word of empty fields is the trigger 00:00:00
    // With the word already there, 32766 more make 32767, the highest a 16-bit count can hold.
    for (int i = 1; i < 32767; ++i) {
        commandLine += " :";
    }
    const zephra::TriggerList list = zephra::buildTriggerList(commandLine);
    EXPECT_EQ(list.count, 32767);
    EXPECT_EQ(list.table.size(), 32768u);
}

}  // namespace
