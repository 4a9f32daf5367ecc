/*
 * Decodes the keystroke at the front of a byte buffer into a key text and the number of bytes it
 * took. decodeKey looks at the byte after ESC and passes ESC [ on to controlSequence, while ESC O
 * is settled with one more letter. Both turn their final byte into a scan code, where 0 stands for
 * no known key. No state is kept between calls: an incomplete result takes nothing, and the caller
 * is to call again with the longer buffer.
 */
#include "console/terminal_rules/key_decoder.h"

#include <cstdint>
#include <utility>

namespace console {
namespace {

constexpr char escape = 27;
// Counted from the ESC itself. It bounds how long a sequence without a final byte can keep the
// caller waiting.
constexpr std::size_t longestSequence = 16;

// F1 to F10 are consecutive from 59 to 68, which the additions to f1 and f6 below rely on. F11 and
// F12 lie apart and are matched one by one.
enum ScanCode : uint8_t {
    f1 = 59,
    f6 = 64,
    home = 71,
    up = 72,
    pageUp = 73,
    left = 75,
    right = 77,
    end = 79,
    down = 80,
    pageDown = 81,
    insert = 82,
    del = 83,
    f11 = 133,
    f12 = 134,
};

// Built from a list of two characters, since a C string would end at the leading zero.
std::string extendedKey(uint8_t scanCode) {
    return std::string{'\0', static_cast<char>(scanCode)};
}

const std::string unknownKey{'\0', '\0'};

DecodedKey done(std::size_t consumed, std::string text) {
    return {true, consumed, std::move(text)};
}

// Scan code of a final letter that means the same after ESC [ and ESC O; 0 for none.
uint8_t letterKey(char final) {
    switch (final) {
        case 'A':
            return up;
        case 'B':
            return down;
        case 'C':
            return right;
        case 'D':
            return left;
        case 'H':
            return home;
        case 'F':
            return end;
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            // The letters P to S are consecutive, so 'R' gives 59 + 2 = 61, which is F3.
            return static_cast<uint8_t>(f1 + (final - 'P'));
        default:
            return 0;
    }
}

uint8_t tildeKey(int number) {
    switch (number) {
        case 1:
        case 7:
            return home;
        case 2:
            return insert;
        case 3:
            return del;
        case 4:
        case 8:
            return end;
        case 5:
            return pageUp;
        case 6:
            return pageDown;
        case 23:
            return f11;
        case 24:
            return f12;
        default:
            break;
    }
    if (number >= 11 && number <= 15) {
        return static_cast<uint8_t>(f1 + (number - 11));
    }
    // The numbering skips 16, so F6 starts anew at 17: 21 gives 64 + 4 = 68, which is F10. Both 16
    // and 22 fall through to 0.
    if (number >= 17 && number <= 21) {
        return static_cast<uint8_t>(f6 + (number - 17));
    }
    return 0;
}

// The first parameter of a control sequence: the decimal digits before any ";".
int firstParameter(std::string_view parameters) {
    int number = 0;
    for (char c : parameters) {
        // Stopping above 999 keeps the number to four digits, so a long run of digits cannot
        // overflow the int. Without any digit the result is 0, which tildeKey does not know.
        if (c < '0' || c > '9' || number > 999) {
            break;
        }
        number = number * 10 + (c - '0');
    }
    return number;
}

DecodedKey keyOrUnknown(std::size_t consumed, uint8_t scanCode) {
    return done(consumed, scanCode != 0 ? extendedKey(scanCode) : unknownKey);
}

// ESC [ ... : parameter bytes 0x30-0x3F, intermediate bytes 0x20-0x2F, one final byte 0x40-0x7E.
DecodedKey controlSequence(std::string_view bytes, bool moreMayCome) {
    constexpr std::size_t start = 2;
    // This form must be tested before the loop below, which would take the second '[' (0x5B) for a
    // final byte and leave the letter behind as a key of its own.
    if (bytes.size() > start && bytes[start] == '[') {  // ESC [ [ A..E
        if (bytes.size() == start + 1) {
            return moreMayCome ? DecodedKey{false, 0, {}} : done(bytes.size(), unknownKey);
        }
        const char letter = bytes[start + 1];
        const bool function = letter >= 'A' && letter <= 'E';
        return keyOrUnknown(start + 2, function ? static_cast<uint8_t>(f1 + (letter - 'A')) : 0);
    }
    for (std::size_t i = start; i < bytes.size() && i < longestSequence; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x40 && c <= 0x7E) {
            const std::string_view parameters = bytes.substr(start, i - start);
            const uint8_t scanCode =
                c == '~' ? tildeKey(firstParameter(parameters)) : letterKey(static_cast<char>(c));
            // The final byte at index i belongs to the key, hence i + 1. ESC [ 1 ; 5 C ends at
            // index 5 and takes 6 bytes.
            return keyOrUnknown(i + 1, scanCode);
        }
        if (c < 0x20 || c > 0x3F) {
            return done(i, unknownKey);  // not a control sequence after all: take it as far
        }
    }
    if (moreMayCome && bytes.size() < longestSequence) {
        return {false, 0, {}};
    }
    // Either the input ended early and all of it is taken, or the limit was reached and 16 bytes
    // are taken. What lies behind them is decoded as further keys.
    return done(bytes.size() < longestSequence ? bytes.size() : longestSequence, unknownKey);
}

}  // namespace

DecodedKey decodeKey(std::string_view bytes, bool moreMayCome, KeyDelivery delivery) {
    if (bytes[0] != escape) {
        return done(1, std::string(1, bytes[0]));
    }
    if (bytes.size() == 1) {
        return moreMayCome ? DecodedKey{false, 0, {}} : done(1, std::string(1, escape));
    }
    // Tested before the switch, whose default would make an unknown key of the pair. The line end
    // is consumed too, so that it does not turn up as a separate Enter.
    if (delivery == KeyDelivery::lineAtATime && (bytes[1] == '\n' || bytes[1] == '\r')) {
        return done(2, std::string(1, escape));  // the line end only handed the Escape over
    }
    switch (bytes[1]) {
        case escape:
            // Takes only the first ESC, because the second may begin a sequence of its own, such
            // as an arrow key.
            return done(1, std::string(1, escape));
        case '[':
            return controlSequence(bytes, moreMayCome);
        case 'O':
            if (bytes.size() == 2) {
                return moreMayCome ? DecodedKey{false, 0, {}} : done(2, unknownKey);
            }
            // The third byte is taken whether or not it is a known letter, so ESC O z is one
            // unknown key and not an unknown key followed by z.
            return keyOrUnknown(3, letterKey(bytes[2]));
        default:
            return done(2, unknownKey);
    }
}

}  // namespace console
