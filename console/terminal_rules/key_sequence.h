// Reading one keystroke from a terminal that sends some keys as a sequence of bytes: the bytes of
// one sequence come together, so a lone Escape is known once a short gap has passed without a
// further byte (key_decoder.h decides what the bytes mean). A wait for the rest of a sequence
// that a signal cuts short goes on for what is left of the gap: only a gap that ends with no byte
// makes a lone Escape, so that a resize of the window in the middle of an arrow key does not turn
// it into Escape.
#pragma once

#include <cstdint>
#include <string>

#include "console/terminal_rules/key_decoder.h"

namespace console {

constexpr int64_t keySequenceGapNanoseconds = 50'000'000;

// The terminal's side: its bytes and a clock that no setting of the time of day moves.
class KeyBytes {
  public:
    enum class Wait : uint8_t { bytesCame, gapPassed, interrupted };

    // Waits at most `nanoseconds` for further bytes and appends those that came to `bytes`.
    virtual Wait waitForMore(std::string& bytes, int64_t nanoseconds) = 0;
    virtual int64_t nanosecondsNow() = 0;

  protected:
    ~KeyBytes() = default;
};

// The key text of the keystroke at the front of `bytes` (which must not be empty), waiting for the
// rest of a sequence as long as more may come; its bytes are taken from `bytes`.
std::string takeKey(std::string& bytes, KeyBytes& terminal,
                    KeyDelivery delivery = KeyDelivery::keyAtATime);

}  // namespace console
