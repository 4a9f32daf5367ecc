/*
 * Writes a screen from its table in texts.h and then ends the process through ENDPROG, so neither
 * function returns.
 */
#include "seconds_waiter/screens.h"

#include "console/console.h"
#include "console/line_writer.h"
#include "seconds_waiter/texts.h"

namespace morvante {

void showHelpScreen() {
    console::writeScreen(helpScreen);
    console::ENDPROG();
}

void showEndScreen() {
    console::writeScreen(endScreen);
    console::ENDPROG();
}

}  // namespace morvante
