// Turns the bytes a terminal sends for one keystroke into the key texts of KEYPOLL.
//
// Sequences understood (ECMA-48 and the common terminal extensions), with the PC scan code
// each gives after a code 0:
//   ESC [ A / B / C / D   Up 72, Down 80, Right 77, Left 75   (also ESC O A..D)
//   ESC [ H / F           Home 71, End 79                     (also ESC O H / F)
//   ESC [ n ~             1 or 7 Home, 2 Insert 82, 3 Delete 83, 4 or 8 End, 5 Page Up 73,
//                         6 Page Down 81, 11..15 F1..F5, 17..21 F6..F10, 23 F11 133, 24 F12 134
//   ESC O P / Q / R / S   F1..F4 59..62                       (also ESC [ P..S)
//   ESC [ [ A .. E        F1..F5 on the Linux console
// Parameters after a ";" (modifier keys) are ignored. Any other sequence, and ESC followed by a
// plain byte (Alt with a key), is one unknown key: two characters of code 0. A lone ESC is the
// Escape key only once no further byte came with it, so an arrow key is never read as Escape.
//
// A terminal left in the user's own modes (canonical mode, echo) hands its keys over a line at a
// time, once Enter is typed: there ESC followed by a line end is the Escape key, so that Escape
// then Enter ends a wait. A key at a time, ESC and a line end stay Alt+Enter, an unknown key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace console {

enum class KeyDelivery : uint8_t {
    keyAtATime,   // the program's modes: each key as it is typed
    lineAtATime,  // the user's modes: the keys of a line, with its line end, once Enter is typed
};

struct DecodedKey {
    bool complete;         // false: the bytes so far may be the start of a longer sequence
    std::size_t consumed;  // bytes the key took from the front of the input
    std::string text;      // the key text, when complete
};

// `moreMayCome` tells whether further bytes of the same keystroke may still arrive; when it is
// false, whatever stands at the front is decoded as it is. `bytes` must not be empty.
DecodedKey decodeKey(std::string_view bytes, bool moreMayCome,
                     KeyDelivery delivery = KeyDelivery::keyAtATime);

}  // namespace console
