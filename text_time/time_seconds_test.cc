/*
 * Checks the conversion of clock texts to seconds by exact totals, including texts with characters
 * other than digits, which are computed from their codes rather than refused.
 */
#include "text_time/time_seconds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace text_time {
namespace {

struct SecondsCase {
    std::string text;
    int32_t seconds;
};

void expectSeconds(const std::vector<SecondsCase>& cases) {
    for (const SecondsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "text \"" << c.text << "\"");
        EXPECT_EQ(TIME2SEC(c.text), c.seconds);
    }
}

// Fields are not range-checked and the separators are not examined: 99:99:99 gives 356400 + 5940 +
// 99 = 362439.
TEST(Time2sec, CountsSecondsSinceMidnightOfClockTexts) {
    expectSeconds({
        {"00:00:00", 0},
        {"12:00:05", 43205},
        {"03:30:10", 12610},
        {"23:59:59", 86399},
        {"24:00:00", 86400},
        {"99:99:99", 362439},
        {"03-30-10", 12610},
        {"03:30:10:55", 12610},
    });
}

TEST(Time2sec, ReadsNoSecondBelowEightCharactersAndNothingBelowFive) {
    expectSeconds({
        {"03:30", 12600},
        {"03:30:", 12600},
        {"03:30:1", 12600},
        {"03:3", 0},
        {"99", 0},
        {"", 0},
    });
}

// "1:2:3" is read by place: hour "1:" is 10 + 10 = 20, minute ":3" is 103, and five characters
// give no second, so 72000 + 6180 = 78180.
TEST(Time2sec, ReadsCharactersOtherThanDigitsByTheirCodes) {
    expectSeconds({
        {"1:2:3", 78180},
        {"  :  :  ", 9533968},
        {"//:00:00", 10098000},  // the hour term needs 32 bits
        {"00:00://", 2805},
    });
}

// Minute "f6" is 54 * 10 + 6 = 546 and gives 32760; 547 gives 32820, which wraps to 32820 - 65536
// = -32716.
TEST(Time2sec, FormsTheMinuteTermInSixteenBits) {
    expectSeconds({
        {"00:f6:00", 32760},
        {"00:f7:00", -32716},
        {"00:\x9d"
         "2:00",
         -16},  // minute 1092
        {"00:\x9d"
         "3:00",
         44},                  // minute 1093 wraps past zero
        {"00://:00", -28308},  // minute 2805
        {"01:f7:01", 3600 - 32716 + 1},
    });
}

}  // namespace
}  // namespace text_time
