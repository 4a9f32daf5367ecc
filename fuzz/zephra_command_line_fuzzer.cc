// ZEPHRA's start-up up to the start of its wait: the command tail taken by CMDTAIL from
// arbitrary bytes, then the trigger table built from it, checked against a plain reference.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/number_text/number_text.h"
#include "fuzz/command_tail_check.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_platform.h"
#include "trigger_waiter/trigger_list.h"

namespace {

std::vector<std::string> split(const std::string& text, char delimiter) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = std::min(text.find(delimiter, from), text.size());
        parts.push_back(text.substr(from, end - from));
        if (end == text.size()) {
            return parts;
        }
        from = end + 1;
    }
}

std::string trimmedLow(const std::string& text) {
    const auto first = std::find_if_not(text.begin(), text.end(), fuzz::isLowCharacter);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), fuzz::isLowCharacter).base();
    return first < last ? std::string(first, last) : std::string();
}

// The packed trigger of one word, or nothing when the word ends the list: empty once trimmed,
// without a colon, with more fields than a 16-bit count holds, or with a field among the first
// three that does not round into 16 bits.
std::optional<uint16_t> referenceTrigger(const std::string& rawWord) {
    const std::string word = trimmedLow(rawWord);
    const std::vector<std::string> fields = split(word, ':');
    if (word.empty() || fields.size() < 2 || fields.size() > 32767) {
        return std::nullopt;
    }
    uint16_t values[3] = {0, 0, 0};
    for (std::size_t i = 0; i < 3 && i < fields.size(); ++i) {
        const std::optional<int16_t> value =
            console::ROUND16(console::TXT2NUM(trimmedLow(fields[i])));
        if (!value) {
            return std::nullopt;
        }
        values[i] = static_cast<uint16_t>(*value);
    }
    return static_cast<uint16_t>(((values[0] & 31U) << 11U) | ((values[1] & 63U) << 5U) |
                                 ((values[2] >> 1U) & 31U));
}

void checkTriggerList(const std::string& commandLine) {
    const std::string before = commandLine;
    const zephra::TriggerList list = zephra::buildTriggerList(commandLine);
    FUZZ_REQUIRE(commandLine == before);

    const std::vector<std::string> words = split(commandLine, ' ');
    FUZZ_REQUIRE(list.table.size() == words.size() + 1 && list.table[0] == 0);
    FUZZ_REQUIRE(list.count >= 0 && static_cast<std::size_t>(list.count) <= words.size());
    const auto count = static_cast<std::size_t>(list.count);
    for (std::size_t i = 1; i <= count; ++i) {
        const std::optional<uint16_t> expected = referenceTrigger(words[i - 1]);
        FUZZ_REQUIRE(expected && list.table[i] == *expected);
    }
    if (count < words.size()) {
        FUZZ_REQUIRE(!referenceTrigger(words[count]));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string raw = fuzz::textOf(data, size);
    fuzz::setRawCommandTail(raw);
    const std::string commandLine = console::CMDTAIL();
    FUZZ_REQUIRE(commandLine == fuzz::expectedCommandTail(raw));
    if (commandLine.empty()) {
        return 0;  // the help screen, and no wait
    }
    checkTriggerList(commandLine);
    return 0;
}
