// What the system's table of processes tells of the program's surroundings, where the system
// shows it (/proc, as Linux has it); where it does not, each answer falls back as it says.
#pragma once

#include <sys/types.h>

#include <vector>

namespace console::posix {

// The process groups of the program's ancestors within its session, nearest first and each once:
// the shells and scripts that started it, as they stand now. Empty where the system cannot tell.
std::vector<pid_t> ancestorGroups(pid_t session);

// Whether some process has the terminal device as its controlling terminal, which makes it that
// session's terminal; false where the system cannot tell.
bool someSessionControls(dev_t terminal);

}  // namespace console::posix
