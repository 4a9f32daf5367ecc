// The command tail of a platform that hands a program its command line as words (POSIX, and
// Windows through its C runtime, which takes quotes off): the words after the program's name,
// joined with single blanks.
#pragma once

#include <string>

namespace console {

std::string joinedArguments(int argc, char** argv);

}  // namespace console
