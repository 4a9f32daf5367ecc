/*
 * Takes one keystroke off the front of a byte buffer, letting decodeKey judge the bytes and
 * waiting a limited time whenever it reports an unfinished sequence.
 */
#include "console/terminal_rules/key_sequence.h"

namespace console {
namespace {

// Whether a further byte came within the gap, however often a signal cut the wait short.
bool moreCameWithinTheGap(std::string& bytes, KeyBytes& terminal) {
    // The end is fixed once, so interruptions cannot stretch the gap: a signal after 30 ms leaves
    // a wait of 20 ms.
    const int64_t gapEnds = terminal.nanosecondsNow() + keySequenceGapNanoseconds;
    for (int64_t left = keySequenceGapNanoseconds; left > 0;
         left = gapEnds - terminal.nanosecondsNow()) {
        switch (terminal.waitForMore(bytes, left)) {
            case KeyBytes::Wait::bytesCame:
                return true;
            case KeyBytes::Wait::gapPassed:
                return false;
            case KeyBytes::Wait::interrupted:
                break;
        }
    }
    return false;
}

}  // namespace

std::string takeKey(std::string& bytes, KeyBytes& terminal, KeyDelivery delivery) {
    DecodedKey key = decodeKey(bytes, true, delivery);
    while (!key.complete) {
        key = decodeKey(bytes, moreCameWithinTheGap(bytes, terminal), delivery);
    }
    // Bytes behind the key stay in the buffer for the next call.
    bytes.erase(0, key.consumed);
    return std::move(key.text);
}

}  // namespace console
