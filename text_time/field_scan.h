// Character-level field scanning beneath the field splitter. All three work inside the storage of
// the text they are given and allocate nothing.
#pragma once

#include <cstdint>
#include <string>

namespace text_time {

// Finds field `fieldNumber` of `text`, fields being separated by the first character of
// `delimiter`. Only the low 8 bits of the field number count, 0 standing for field 256.
// Gives the 1-based start (1..n+1) and the length (0..n); with an empty delimiter, length -1 and
// start left as it was. Positions are 32-bit: a text of 32767 characters ending in the delimiter
// has its last field start at 32768.
void FIELDPOS(const std::string& text, const std::string& delimiter, int16_t fieldNumber,
              int32_t& start, int32_t& length);

// Moves every character of `text` that is not in `set` to the front of the text's own storage,
// in order, and reports how many there are. The text's length does not change: the bytes behind
// the kept ones stay as they were.
void STRIPCHR(std::string& text, const std::string& set, int16_t& kept);

// Drops characters of codes 0 to 32 from the front (mode bit 0) and/or the back (mode bit 1) of
// `text`, moving the rest to the front of its storage, and reports the length that remains; the
// text's length does not change. Other bits of the mode are ignored.
void TRIMLOW(std::string& text, int16_t mode, int16_t& newLength);

}  // namespace text_time
