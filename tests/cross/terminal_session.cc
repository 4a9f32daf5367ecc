// tcgetsid for programs run under qemu-user, preloaded (LD_PRELOAD) beside the tests' clock:
// qemu-user 7.2 passes the TIOCGSID request on but never copies the session back, so that
// tcgetsid gives whatever its variable held and a program never finds its controlling terminal.
// The session of a terminal's foreground process group is the terminal's session; for a terminal
// that is not the caller's controlling one, both give no session of the caller's.
#include <termios.h>
#include <unistd.h>

extern "C" pid_t tcgetsid(int fd) {
    const pid_t foreground = ::tcgetpgrp(fd);
    return foreground < 0 ? -1 : ::getsid(foreground);
}
