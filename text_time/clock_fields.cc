/*
 * Turns a clock text into three numbers by splitting it at the colons and converting fields 1 to
 * 3; fields after the third are ignored.
 */
#include "text_time/clock_fields.h"

#include <cstddef>
#include <vector>

#include "console/number_text.h"
#include "text_time/field_split.h"

namespace text_time {

ClockFields clockFields(const std::string& clockText) {
    std::vector<std::string> fields;
    int16_t count = 0;
    PARSDLIM(clockText, ":", fields, count, trimBothEnds);
    auto field = [&](int16_t index) {
        // Also guards the indexing: a refused split leaves count 0 and the vector empty.
        if (index > count) {
            return int16_t{0};
        }
        const std::string& text = fields[static_cast<std::size_t>(index)];
        return console::ROUND16(console::TXT2NUM(text)).value_or(0);
    };
    return {field(1), field(2), field(3)};
}

}  // namespace text_time
