/*
 * Turns the command line into packed triggers in two splits: the line at blanks into words, then
 * each word at colons into fields. Fields become rounded 16-bit numbers and are packed into one
 * time word. The first word that yields nothing ends the list, and later words are not looked at.
 */
#include "trigger_waiter/trigger_list.h"

#include <optional>

#include "console/number_text/number_text.h"
#include "text_time/field_split.h"
#include "text_time/time_word.h"

namespace zephra {
namespace {

using text_time::trimBothEnds;

// Fields count from 1. One past the last reads as 0, which gives "12:30" its second; an empty
// result means the number does not fit 16 bits.
std::optional<int16_t> fieldValue(const std::vector<std::string>& fields, int16_t count,
                                  int16_t index) {
    if (index > count) {
        return int16_t{0};
    }
    return console::ROUND16(console::TXT2NUM(fields[static_cast<std::size_t>(index)]));
}

// The packed word of a trigger word, or nothing when the word ends the list.
std::optional<uint16_t> packedTrigger(const std::string& word) {
    std::vector<std::string> fields;
    int16_t count = 0;
    text_time::PARSDLIM(word, ":", fields, count, trimBothEnds);
    if (count < 2) {
        return std::nullopt;
    }
    const std::optional<int16_t> hour = fieldValue(fields, count, 1);
    const std::optional<int16_t> minute = fieldValue(fields, count, 2);
    const std::optional<int16_t> second = fieldValue(fields, count, 3);
    if (!hour || !minute || !second) {
        return std::nullopt;
    }
    uint16_t packed = 0;
    text_time::TIMEPACK(*hour, *minute, *second, packed);
    return packed;
}

}  // namespace

TriggerList buildTriggerList(const std::string& commandLine) {
    std::vector<std::string> words;
    int16_t wordCount = 0;
    text_time::PARSDLIM(commandLine, " ", words, wordCount, trimBothEnds);
    TriggerList list;
    list.table.assign(static_cast<std::size_t>(wordCount) + 1, 0);
    list.count = wordCount;
    for (int32_t i = 1; i <= list.count; ++i) {  // 32-bit: a count of 32767 ends the loop
        const std::optional<uint16_t> packed = packedTrigger(words[static_cast<std::size_t>(i)]);
        if (!packed) {
            // For "12:00:00 X 13:00:00" the loop stops at i = 2 and the count becomes 1; the table
            // keeps its four entries.
            list.count = static_cast<int16_t>(i - 1);
            break;
        }
        list.table[static_cast<std::size_t>(i)] = *packed;
    }
    return list;
}

}  // namespace zephra
