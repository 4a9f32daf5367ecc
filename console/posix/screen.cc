/*
 * Turns drawing calls into text and escape sequences gathered in the pending piece of one output
 * sink, which endPass closes. Screen memory and the cursor's place are kept up whether the
 * terminal is owned or not, so that paintAgain can rebuild the display after a loss of the
 * terminal or a dropped piece. The Sent flags tell what the terminal is known to have and are
 * reset whenever that is in doubt; the ByUs flags are debts that a repaint does not clear, for
 * leave or giveBack to settle.
 */
#include "console/posix/screen.h"

#include <algorithm>

namespace console::posix {
namespace {

constexpr std::string_view clearAll = "\x1b[H\x1b[2J";
constexpr std::string_view hideCursor = "\x1b[?25l";
constexpr std::string_view showCursor = "\x1b[?25h";
constexpr std::string_view autowrapOff = "\x1b[?7l";
constexpr std::string_view autowrapOn = "\x1b[?7h";
constexpr std::string_view lineEnd = "\r\n";

// Digits come out lowest first and are appended in reverse: 120 is stored as 0, 2, 1. The do loop
// gives zero its one digit. The value must not be negative; the callers pass int16_t, five digits
// at most.
void appendDecimal(std::string& to, int value) {
    char digits[8];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && count < 8);
    while (count > 0) {
        to += digits[--count];
    }
}

}  // namespace

void TerminalScreen::attach(int fd, bool placesTheCursor) {
    output_.open(fd, OutputSink::Way::ownDescriptor);
    placesTheCursor_ = placesTheCursor;
}

void TerminalScreen::clear() {
    used_ = true;
    // Memory is cleared before ownership is looked at, so a clear made in the background still
    // holds when the screen is painted again.
    shown_.cleared();
    cursor_ = {1, 1};
    lowestRowShown_ = 0;
    paintedThisPass_ = true;
    if (owned_ && placesTheCursor_) {
        appendAutowrapOff();
        output_.pending() += clearAll;
    }
}

void TerminalScreen::place(int16_t row, int16_t column, bool visible) {
    used_ = true;
    cursorHidden_ = !visible;
    shown_.placed(row, column);
    cursor_ = {row, column};
    if (!owned_) {
        return;
    }
    if (!placesTheCursor_) {
        // Without placement a new line stands for the move, and only after text, so two placements
        // in a row leave no blank line.
        if (lineHasText_) {
            output_.pending() += lineEnd;
            lineHasText_ = false;
        }
        return;
    }
    appendPlacement(row, column);
    appendCursor(visible);
}

void TerminalScreen::write(std::string_view text) {
    shown_.wrote(text);
    if (!owned_ || !placesTheCursor_) {
        unseen_.clear();
        appendVisiblePart(unseen_, text, cursor_, size_);  // the cursor moves on all the same
        if (owned_ && !text.empty()) {
            output_.pending() += text;
            lineHasText_ = text.back() != '\n';
        }
        return;
    }
    std::string& pending = output_.pending();
    // Growth of the piece is the sign that some of the text fell inside the terminal; text wholly
    // outside must not lower the row that leave starts from.
    const std::size_t before = pending.size();
    appendVisiblePart(pending, text, cursor_, size_);
    noteShown(pending.size() > before, cursor_);
}

// Gaining the terminal paints nothing by itself: paintAgain has to follow, and it returns early
// unless own(true) came first.
void TerminalScreen::own(bool owned) {
    owned_ = owned;
    if (!owned) {
        output_.dropAll();
    }
}

void TerminalScreen::paintAgain(TerminalSize size) {
    size_ = size;
    // Reset ahead of the early return, so that even a call that paints nothing makes the next
    // drawing send both states again.
    cursorStateSent_ = false;
    autowrapStateSent_ = false;
    output_.dropAll();
    if (!owned_ || !used_ || !placesTheCursor_) {
        return;
    }
    std::string& paint = output_.pending();
    appendAutowrapOff();
    paint += clearAll;
    lowestRowShown_ = 0;
    for (const ScreenMemory::Text& text : shown_.texts()) {
        // A local place is advanced for each text, which leaves cursor_ where the program's own
        // calls put it.
        ScreenPlace at{text.row, text.column};
        appendPlacement(text.row, text.column);
        const std::size_t before = paint.size();
        appendVisiblePart(paint, text.text, at, size_);
        noteShown(paint.size() > before, at);
    }
    // A placement after the last text belongs to no stored text; without this the cursor would
    // stay at the end of the last one painted.
    if (shown_.placedSinceText()) {
        appendPlacement(shown_.placedRow(), shown_.placedColumn());
    }
    appendCursor(!cursorHidden_);
    paintedThisPass_ = true;
}

void TerminalScreen::endPass(bool closing) {
    // The kind is taken before the flag is reset, or a pass that cleared the screen would not
    // count as a paint.
    const OutputKind kind = passOutputKind(closing, paintedThisPass_);
    paintedThisPass_ = false;
    if (!owned_) {
        output_.dropAll();
        return;
    }
    output_.endPiece(kind);
    if (output_.takeDroppedNote()) {
        paintWhenDrained_ = true;
    }
    // The request outlives the pass: the repaint waits until the queue is empty, and goes out as a
    // piece of its own. paintAgain sets paintedThisPass_, which is reset again so that the next
    // pass is not taken for a paint.
    if (paintWhenDrained_ && output_.drained() && !closing) {
        paintWhenDrained_ = false;
        paintAgain(size_);
        output_.endPiece(OutputKind::paint);
        paintedThisPass_ = false;
    }
}

void TerminalScreen::leave(bool ownLine) {
    if (!owned_) {
        return;
    }
    std::string& pending = output_.pending();
    if (!placesTheCursor_) {
        if (ownLine && lineHasText_) {
            pending += lineEnd;
            lineHasText_ = false;
        }
        return;
    }
    if (ownLine && used_) {
        // With row 12 the lowest shown, the cursor goes to 12;1 and the line end takes it to row
        // 13. On the bottom row the line feed scrolls, which a placement one row further down
        // would not do. Row 0, nothing shown yet, is raised to 1.
        appendPlacement(std::max<int16_t>(lowestRowShown_, 1), 1);
        pending += lineEnd;
    }
    if (cursorHiddenByUs_) {
        pending += showCursor;
        cursorHiddenByUs_ = false;
    }
    if (autowrapOffByUs_) {
        pending += autowrapOn;
        autowrapOffByUs_ = false;
    }
    cursorStateSent_ = false;
    autowrapStateSent_ = false;
}

// endPass drops everything while the terminal is not owned, so this ends its piece itself. The
// drawing calls add nothing in that state, which leaves at most these two sequences in it.
void TerminalScreen::giveBack() {
    std::string& pending = output_.pending();
    if (cursorHiddenByUs_) {
        pending += showCursor;
    }
    if (autowrapOffByUs_) {
        pending += autowrapOn;
    }
    output_.endPiece(OutputKind::closing);
    output_.dropAll();  // nothing goes out later, when the terminal may be another's
    forgetChanges();
}

void TerminalScreen::forgetChanges() {
    cursorHiddenByUs_ = false;
    autowrapOffByUs_ = false;
    cursorStateSent_ = false;
    autowrapStateSent_ = false;
}

void TerminalScreen::appendPlacement(int16_t row, int16_t column) {
    std::string& pending = output_.pending();
    pending += "\x1b[";
    appendDecimal(pending, row);
    pending += ';';
    appendDecimal(pending, column);
    pending += 'H';
}

void TerminalScreen::appendCursor(bool visible) {
    // Both halves are needed: after a reset of the flag the state is sent even if it equals the
    // last one, since the terminal may have changed meanwhile.
    if (cursorStateSent_ && cursorHiddenByUs_ == !visible) {
        return;
    }
    output_.pending() += visible ? showCursor : hideCursor;
    cursorStateSent_ = true;
    cursorHiddenByUs_ = !visible;
}

void TerminalScreen::appendAutowrapOff() {
    if (autowrapStateSent_) {
        return;
    }
    output_.pending() += autowrapOff;
    autowrapStateSent_ = true;
    autowrapOffByUs_ = true;
}

void TerminalScreen::noteShown(bool somethingShown, ScreenPlace endedAt) {
    if (somethingShown) {
        // A text that ended on row 25 of a terminal with 20 rows counts as row 20, the last one
        // that exists there.
        lowestRowShown_ = std::max(lowestRowShown_, std::min(endedAt.row, size_.rows));
    }
}

}  // namespace console::posix
