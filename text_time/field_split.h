// Splitting a text into fields at a one-character delimiter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace text_time {

// The mode that trims both ends of every field (TRIMLOW's bits 0 and 1).
inline constexpr int16_t trimBothEnds = 3;

// Replaces `fields` by indices 0..count (index 0 empty, field i at index i) and sets `count`.
// A non-zero mode trims characters of codes 0 to 32 from each field as TRIMLOW does. An empty
// text, a delimiter that is not exactly one character, or a text with more fields than a 16-bit
// count holds, splits nothing: count 0 and `fields` left as the caller made it.
void PARSDLIM(const std::string& text, const std::string& delimiter,
              std::vector<std::string>& fields, int16_t& count, int16_t mode);

}  // namespace text_time
