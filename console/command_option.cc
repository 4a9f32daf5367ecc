#include "console/command_option.h"

#include <array>
#include <cstddef>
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

// The text without the blanks at either end. A shell that redirects or pipes the output, as in
// "--version > V.TXT", may hand over the blank before the ">" as part of the command line.
std::string_view withoutOuterBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

CommandOption commandOption(std::string_view commandLine) {
    const std::string_view word = withoutOuterBlanks(commandLine);
    for (const OptionWord& entry : optionWords) {
        if (word == entry.word) {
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
