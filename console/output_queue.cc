/*
 * Holds output bytes in order until they go out, beside a list of piece sizes that lets add drop
 * whole pieces to make room. wentOut takes sent bytes off the front; the first piece keeps its
 * full size, and headSent_ counts what has gone of it.
 */
#include "console/output_queue.h"

namespace console {

void OutputQueue::reserve() {
    bytes_.reserve(capacity_);
    // The shortest piece is a pass's time line alone, eight characters on a redirected output.
    pieces_.reserve(capacity_ / 8);
}

void OutputQueue::add(std::string_view bytes, OutputKind kind, bool begunToGoOut) {
    if (bytes.empty()) {
        return;
    }
    // Time lines go before paint, oldest first, until the bytes fit or nothing droppable is left.
    while (bytes_.size() + bytes.size() > capacity_ &&
           (dropOldest(OutputKind::timeLine) || dropOldest(OutputKind::paint))) {
    }
    // These are queued even past the capacity.
    const bool kept = kind == OutputKind::closing || (begunToGoOut && pieces_.empty());
    if (!kept && bytes_.size() + bytes.size() > capacity_) {
        dropped_ = true;
        return;
    }
    if (pieces_.empty()) {
        headBegun_ = begunToGoOut;
    }
    bytes_.append(bytes);
    pieces_.push_back({bytes.size(), kind});
}

bool OutputQueue::dropOldest(OutputKind kind) {
    std::size_t offset = 0;  // of the piece in bytes_, which no longer holds what went out
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const Piece piece = pieces_[i];
        const bool begunToGoOut = i == 0 && headBegun_;
        if (piece.kind == kind && !begunToGoOut) {
            bytes_.erase(offset, piece.size);
            pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(i));
            dropped_ = true;
            return true;
        }
        // With 4 of 10 bytes sent, the second piece starts at offset 6.
        offset += i == 0 ? piece.size - headSent_ : piece.size;
    }
    return false;
}

void OutputQueue::wentOut(std::size_t count) {
    bytes_.erase(0, count);
    headSent_ += count;
    headBegun_ = headBegun_ || count > 0;
    // Sending 12 bytes over pieces of 10 and 5 finishes the first and leaves headSent_ at 2.
    while (!pieces_.empty() && headSent_ >= pieces_.front().size) {
        headSent_ -= pieces_.front().size;
        pieces_.erase(pieces_.begin());
        headBegun_ = headSent_ > 0;
    }
}

void OutputQueue::clear() {
    bytes_.clear();
    pieces_.clear();
    headSent_ = 0;
    headBegun_ = false;
}

bool OutputQueue::takeDroppedNote() {
    const bool dropped = dropped_;
    dropped_ = false;
    return dropped;
}

}  // namespace console
