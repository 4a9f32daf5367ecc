"""A real pseudo-terminal for the end-to-end tests, read back through a terminal emulator.

The program runs as the session leader of its own pseudo-terminal, so /dev/tty is that terminal,
at 80 columns by 25 rows. Its output is fed to a pyte screen, which gives the rows, the cursor
position and whether the cursor is hidden, as a person would see them.
"""

import fcntl
import os
import select
import struct
import subprocess
import termios
import time

import pyte

ROWS, COLUMNS = 25, 80
FAKETIME_LIBRARY = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"


def clock_environment(start=None, zone="UTC"):
    """The environment of a run whose clock starts at `start` ('YYYY-MM-DD hh:mm:ss')."""
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": "xterm", "TZ": zone}
    if start is not None:
        env["LD_PRELOAD"] = FAKETIME_LIBRARY
        env["FAKETIME"] = "@" + start
        env["FAKETIME_DONT_RESET"] = "1"
    return env


class Terminal:
    def __init__(self, argv, env=None, stdin=None, stdout=None, cwd=None):
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        self.modes_before = termios.tcgetattr(self.master)
        self.screen = pyte.Screen(COLUMNS, ROWS)
        self.stream = pyte.ByteStream(self.screen)
        self.output = b""
        self.process = subprocess.Popen(
            argv,
            stdin=self.slave if stdin is None else stdin,
            stdout=self.slave if stdout is None else stdout,
            stderr=self.slave,
            env=env if env is not None else clock_environment(),
            cwd=cwd,
            start_new_session=True,
            preexec_fn=lambda: fcntl.ioctl(0 if stdin is None else 2, termios.TIOCSCTTY, 0),
        )

    # --- reading the screen -------------------------------------------------------------------

    def _pump(self, timeout):
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return False
        try:
            data = os.read(self.master, 65536)
        except OSError:
            return False
        self.output += data
        self.stream.feed(data)
        return True

    def row(self, number):
        """Row 1..25 as shown, trailing blanks cut."""
        return self.screen.display[number - 1].rstrip()

    def rows(self):
        return [self.row(n) for n in range(1, ROWS + 1)]

    @property
    def cursor(self):
        """(row, column, shown), 1-based."""
        c = self.screen.cursor
        return c.y + 1, c.x + 1, not c.hidden

    def wait_for(self, condition, timeout=10.0, what="the screen condition"):
        deadline = time.monotonic() + timeout
        while not condition(self):
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for {what}; screen:\n" +
                                     "\n".join(self.rows()))
            self._pump(0.05)

    def wait_for_text(self, text, timeout=10.0):
        self.wait_for(lambda t: any(text in row for row in t.rows()), timeout, repr(text))

    def finish(self, timeout=10.0):
        """Waits for the program to end, reads what is left, and gives its exit status."""
        deadline = time.monotonic() + timeout
        while self.process.poll() is None:
            if time.monotonic() > deadline:
                self.process.kill()
                raise AssertionError("the program did not end; screen:\n" + "\n".join(self.rows()))
            self._pump(0.05)
        while self._pump(0.05):
            pass
        return self.process.returncode

    # --- acting on it ---------------------------------------------------------------------------

    def type(self, data):
        os.write(self.master, data)

    def modes_now(self):
        return termios.tcgetattr(self.master)

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        os.close(self.master)
        os.close(self.slave)
