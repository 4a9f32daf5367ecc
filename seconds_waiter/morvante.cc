#include "seconds_waiter/morvante.h"

#include <optional>
#include <string>

#include "console/console.h"
#include "seconds_waiter/countdown.h"
#include "seconds_waiter/screens.h"
#include "seconds_waiter/seconds_count.h"
#include "text_time/time_seconds.h"

namespace morvante {

void run() {
    const std::string commandLine = console::CMDTAIL();
    // The start is read before the command line is looked at, also when it leads to help.
    const int32_t startSeconds = text_time::TIME2SEC(console::CLOCKTXT());
    const std::optional<int32_t> count = secondsCount(commandLine);
    if (!count || *count == 0) {
        showHelpScreen();
    }
    countDown(startSeconds, *count);
}

}  // namespace morvante
