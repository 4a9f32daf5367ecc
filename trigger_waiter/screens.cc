/*
 * Shows a closing screen from its table, then ends the program.
 */
#include "trigger_waiter/screens.h"

#include <string>

#include "console/console.h"
#include "console/line_writer.h"
#include "console/number_text/number_text.h"
#include "trigger_waiter/texts.h"

namespace zephra {

void showHelpScreen() {
    console::writeScreen(helpScreen);
    console::ENDPROG(0);
}

void showFiredMessage(int16_t fired) {
    // firedScreen takes only a view, so this local keeps the text alive through the write.
    const std::string message = std::string(firedMessage) + console::NUM2TXT(fired);
    console::writeScreen(firedScreen(message));
    console::ENDPROG(fired);
}

}  // namespace zephra
