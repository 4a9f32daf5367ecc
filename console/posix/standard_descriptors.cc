#include "console/posix/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

#include "console/posix/internal.h"

namespace console::posix {

void openTheNullDeviceOverClosedStandardDescriptors() {
    // In order, so that each open takes the lowest free number: the closed one looked at.
    for (const int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(standard, F_GETFD) == -1 && errno == EBADF) {
            ::open(nullDevicePath, O_RDWR);
        }
    }
}

}  // namespace console::posix
