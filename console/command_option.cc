#include "console/command_option.h"

#include <array>
#include <string>

#include "console/console.h"
#include "console/platform.h"

namespace console {
namespace {

struct OptionWord {
    std::string_view word;
    CommandOption option;
};

constexpr std::array<OptionWord, 5> optionWords{{
    {"--HELP", CommandOption::help},
    {"-H", CommandOption::help},
    {"-?", CommandOption::help},
    {"/?", CommandOption::help},
    {"--VERSION", CommandOption::version},
}};

}  // namespace

CommandOption commandOption(std::string_view commandLine) {
    for (const OptionWord& entry : optionWords) {
        if (commandLine == entry.word) {
            return entry.option;
        }
    }
    return CommandOption::none;
}

void showVersion(std::string_view title) {
    std::string line(title);
    line += platform::lineEnd();
    STDWRITE(line);
    ENDPROG(0);
}

}  // namespace console
