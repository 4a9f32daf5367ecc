// The packed time word and the fixed-position time text.
//
// Packed time word, 16 bits:  hhhhh mmmmmm sssss
//   bits 15-11 hour (modulo 32), bits 10-5 minute (modulo 64), bits 4-0 second / 2 (rounded
//   down, modulo 32). Seconds survive packing only as even values.
#pragma once

#include <cstdint>
#include <string>

namespace text_time {

void TIMEPACK(int16_t hour, int16_t minute, int16_t second, uint16_t& word);
void TIMEUNPK(int16_t& hour, int16_t& minute, int16_t& second, uint16_t word);

// Reads characters 1-2, 4-5 and (for texts of 8 characters or more) 7-8 as two-digit numbers,
// never looking at the separators; for shorter texts the second is 0. Each digit is its code
// minus 48, modulo 256, so a space reads as 240 and ":" as 10. Callers pass at least 5
// characters; a shorter text gives 0, 0, 0 rather than a read past its end.
void TXT2TIME(int16_t& hour, int16_t& minute, int16_t& second, const std::string& text);

}  // namespace text_time
