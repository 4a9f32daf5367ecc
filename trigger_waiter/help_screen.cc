/*
 * Writes the help screen line by line and ends the program; the number after each text is how many
 * rows it moves down, so 2 leaves a blank row.
 */
#include "trigger_waiter/help_screen.h"

#include <cstddef>

#include "console/console.h"
#include "console/line_writer.h"
#include "text_time/maker_block.h"
#include "trigger_waiter/texts.h"

namespace zephra {

void showHelpScreen() {
    using console::writeLine;
    console::SCRCLEAR();
    console::SCRPLACE(1, 1, 0);
    writeLine(title, 2);
    const auto& maker = text_time::makerBlock;
    // Stops one short, as the block's last line needs the blank row after it.
    for (std::size_t i = 0; i + 1 < maker.size(); ++i) {
        writeLine(maker[i], 1);
    }
    writeLine(maker.back(), 2);
    for (std::size_t i = 0; i < 5; ++i) {
        writeLine(helpLines[i], 1);
    }
    writeLine(helpLines[5], 2);
    writeLine(helpLines[6], 1);
    writeLine(helpLines[7], 2);
    console::SCRPLACE(21, 1, 1);
    console::ENDPROG(0);
}

}  // namespace zephra
