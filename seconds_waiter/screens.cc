#include "seconds_waiter/screens.h"

#include <cstddef>

#include "console/console.h"
#include "console/line_writer.h"
#include "seconds_waiter/texts.h"
#include "text_time/maker_block.h"

namespace morvante {

using console::writeLine;
using text_time::makerBlock;

void showHelpScreen() {
    console::SCRCLEAR();
    console::SCRPLACE(1, 1, 0);
    writeLine(title, 2);
    for (std::size_t i = 0; i + 1 < makerBlock.size(); ++i) {
        writeLine(makerBlock[i], 1);
    }
    writeLine(makerBlock.back(), 3);
    writeLine(helpLines[0], 1);
    writeLine(helpLines[1], 2);
    writeLine(helpLines[2], 1);
    writeLine(helpLines[3], 1);
    console::SCRPLACE(22, 1, 1);
    console::ENDPROG();
}

void showEndScreen() {
    console::SCRCLEAR();
    console::SCRPLACE(2, 1, 0);
    writeLine(title, 2);
    for (std::string_view line : makerBlock) {
        writeLine(line, 1);
    }
    console::SCRPLACE(12, 1, 1);
    console::ENDPROG();
}

}  // namespace morvante
