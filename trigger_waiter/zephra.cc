#include "trigger_waiter/zephra.h"

#include <string>

#include "console/command_option.h"
#include "console/console.h"
#include "trigger_waiter/screens.h"
#include "trigger_waiter/texts.h"
#include "trigger_waiter/trigger_list.h"
#include "trigger_waiter/trigger_window.h"
#include "trigger_waiter/wait_loop.h"

namespace zephra {

void run() {
    const std::string commandLine = console::CMDTAIL();
    const console::CommandOption option = console::commandOption(commandLine);
    if (option == console::CommandOption::version) {
        console::showVersion(title);
    }
    if (commandLine.empty() || option == console::CommandOption::help) {
        showHelpScreen();
    }
    const TriggerList triggers = buildTriggerList(commandLine);
    // Without a keyboard, only a trigger can end the wait: a list of which none can fire (empty,
    // or only times the clock never shows) would wait for ever, and ends as an empty one does.
    if (!console::hasKeyboard() && !someTriggerCanFire(triggers)) {
        showHelpScreen();
    }
    waitForTrigger(triggers);
}

}  // namespace zephra
