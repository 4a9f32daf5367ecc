/*
 * Recognises the null device by its device number, so the path a descriptor was opened through
 * does not matter.
 */
#include "console/posix/internal.h"

#include <sys/stat.h>

namespace console::posix {

bool isTheNullDevice(int fd) {
    struct stat opened {};
    struct stat null {};
    return ::fstat(fd, &opened) == 0 && S_ISCHR(opened.st_mode) &&
           ::stat(nullDevicePath, &null) == 0 && S_ISCHR(null.st_mode) &&
           opened.st_rdev == null.st_rdev;
}

}  // namespace console::posix
