#include "seconds_waiter/morvante.h"

#include <optional>
#include <string>

#include "console/command_option.h"
#include "console/console.h"
#include "seconds_waiter/countdown.h"
#include "seconds_waiter/screens.h"
#include "seconds_waiter/seconds_count.h"
#include "seconds_waiter/texts.h"
#include "text_time/time_seconds.h"

namespace morvante {

void run() {
    const std::string commandLine = console::CMDTAIL();
    // The start is read before the command line is looked at, also when it leads to help.
    const console::ClockTime startReading = console::readClockTime();
    const CountdownStart start{text_time::TIME2SEC(startReading.text), startReading.hundredths,
                               console::elapsedMilliseconds()};
    const console::CommandOption option = console::commandOption(commandLine);
    if (option == console::CommandOption::version) {
        console::showVersion(title);
    }
    // The help words read as no number, so they come to the help screen as a count of 0 does;
    // they are named here so that a change of the number rules cannot take them away.
    const std::optional<int32_t> count = secondsCount(commandLine);
    if (option == console::CommandOption::help || !count || *count == 0) {
        showHelpScreen();
    }
    countDown(start, *count);
}

}  // namespace morvante
