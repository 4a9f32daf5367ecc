/*
 * Rebuilds one command tail from the argument words, empty when nothing follows the program's
 * name.
 */
#include "console/command_words.h"

namespace console {

std::string joinedArguments(int argc, char** argv) {
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            tail += ' ';
        }
        tail += argv[i];
    }
    return tail;
}

}  // namespace console
