#include "trigger_waiter/screens.h"

#include <array>
#include <string>

#include "console/console.h"
#include "console/line_writer.h"
#include "console/number_text.h"
#include "trigger_waiter/texts.h"

namespace zephra {

void showHelpScreen() {
    console::writeScreen(helpScreen, 1, 21);
    console::ENDPROG(0);
}

void showFiredMessage(int16_t fired) {
    const std::string message = std::string(firedMessage) + console::NUM2TXT(fired);
    const std::array<console::ScreenLine, 1> lines{{{message, 0}}};
    console::writeScreen(lines, 2, 3);
    console::ENDPROG(fired);
}

}  // namespace zephra
