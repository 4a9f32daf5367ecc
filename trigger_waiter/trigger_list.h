// The trigger table built from ZEPHRA's command line: one packed time word per trigger word, in
// command-line order. Trigger n is entry n (entry 0 is unused); its number is the exit code when
// it fires.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zephra {

// A trigger's window: the readings from its stored (even) second on, ten of them, never into the
// next minute.
inline constexpr int16_t windowSeconds = 10;

struct TriggerList {
    std::vector<uint16_t> table;  // entries 0..word count
    int16_t count = 0;            // entries 1..count are triggers
};

// Words are split at single blanks; the list ends at the first word without a colon, an empty
// word, or a word with a field whose rounded value does not fit 16 bits. A word with one colon
// is hour and minute with second 0.
TriggerList buildTriggerList(const std::string& commandLine);

}  // namespace zephra
