// The bytes that one output (a terminal, a pipe) could not take yet, kept in order within a bound,
// so that a display nobody reads never holds up the wait.
//
// Bytes come in pieces, one for each pass of a wait loop or the last screen of a run, and each
// piece has a kind. When a new piece would take the queue past its bound, the oldest droppable
// pieces are dropped until it fits: time lines first, then paints. A piece that has begun to go
// out is never dropped, so an escape sequence is never cut in two; nor is a closing piece, which
// is taken even past the bound. A terminal whose queue dropped something is painted again whole
// once the queue has drained.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace console {

enum class OutputKind : uint8_t {
    timeLine,  // a pass that only rewrote the time line
    paint,     // a pass that drew the screen anew
    closing,   // the last screen of the run: the help screen, the fired message, the end screen
};

// The kind of the piece a pass leaves: the closing screen, or a paint when the pass drew the
// screen anew, else a time line.
constexpr OutputKind passOutputKind(bool closing, bool painted) {
    if (closing) {
        return OutputKind::closing;
    }
    return painted ? OutputKind::paint : OutputKind::timeLine;
}

class OutputQueue {
  public:
    explicit OutputQueue(std::size_t capacity) : capacity_(capacity) {}

    // Makes room for the whole bound, so that the queue never allocates within it.
    void reserve();

    // `begunToGoOut`: the bytes are what is left of a piece whose first part went out already,
    // which is never dropped.
    void add(std::string_view bytes, OutputKind kind, bool begunToGoOut = false);

    // All the bytes waiting, in order.
    std::string_view waiting() const { return bytes_; }
    // The first `count` bytes of `waiting()` have gone out.
    void wentOut(std::size_t count);

    bool empty() const { return bytes_.empty(); }
    // Drops everything, a piece that has begun to go out included.
    void clear();

    // Whether a piece was dropped since the last call.
    bool takeDroppedNote();

  private:
    struct Piece {
        std::size_t size;
        OutputKind kind;
    };

    bool dropOldest(OutputKind kind);

    std::size_t capacity_;
    std::string bytes_;
    std::vector<Piece> pieces_;
    std::size_t headSent_ = 0;  // bytes of the first piece already gone out
    bool headBegun_ = false;    // the first piece has begun to go out
    bool dropped_ = false;
};

}  // namespace console
