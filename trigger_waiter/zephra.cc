#include "trigger_waiter/zephra.h"

#include <string>

#include "console/console.h"
#include "trigger_waiter/screens.h"
#include "trigger_waiter/trigger_list.h"
#include "trigger_waiter/wait_loop.h"

namespace zephra {

void run() {
    const std::string commandLine = console::CMDTAIL();
    if (commandLine.empty()) {
        showHelpScreen();
    }
    waitForTrigger(buildTriggerList(commandLine));
}

}  // namespace zephra
