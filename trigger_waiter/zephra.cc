/*
 * Turns the command tail into one of three outcomes: title line, help screen or wait for a
 * trigger. The order matters only because the first two calls never come back.
 */
#include "trigger_waiter/zephra.h"

#include <string>

#include "console/command_option.h"
#include "console/console.h"
#include "trigger_waiter/screens.h"
#include "trigger_waiter/texts.h"
#include "trigger_waiter/trigger_list.h"
#include "trigger_waiter/wait_loop.h"

namespace zephra {

void run() {
    const std::string commandLine = console::CMDTAIL();
    const console::CommandOption option = console::commandOption(commandLine);
    if (option == console::CommandOption::version) {
        console::showVersion(title);
    }
    // An empty tail stops here, so buildTriggerList always gets some text.
    if (commandLine.empty() || option == console::CommandOption::help) {
        showHelpScreen();
    }
    waitForTrigger(buildTriggerList(commandLine));
}

}  // namespace zephra
