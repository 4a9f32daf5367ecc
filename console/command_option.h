// The usual options of a console program, which both programs take before they read their
// command line as times or a count.
#pragma once

#include <cstdint>
#include <string_view>

namespace console {

enum class CommandOption : uint8_t { none, help, version };

// The option that the command-line text is once the blanks at either end are taken off:
// "--HELP", "-H", "-?" or "/?" ask for the help screen, "--VERSION" for the title line. The text
// is CMDTAIL's, which has upper-cased the letters, so they may be typed in either case. Any other
// text, "--HELPME", "-X", an option word with more after it or after a tab, is none.
CommandOption commandOption(std::string_view commandLine);

// Writes the title line to standard output with the platform's line end, in one text, and ends
// with exit code 0. The screen is left as it was: no clear, no cursor placed.
[[noreturn]] void showVersion(std::string_view title);

}  // namespace console
