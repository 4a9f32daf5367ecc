"""A real pseudo-terminal for the end-to-end tests, read back through a terminal emulator.

The program runs as the session leader of its own pseudo-terminal, so /dev/tty is that terminal,
at 80 columns by 25 rows. Its output is fed to a pyte screen, which gives the rows, the cursor
position and whether the cursor is hidden, as a person would see them.
"""

import datetime
import fcntl
import os
import select
import struct
import subprocess
import termios
import time
import zoneinfo

import pyte

from faketime_library import faketime_library

ROWS, COLUMNS = 25, 80


def clock_environment(start=None, zone="UTC"):
    """The environment of a run whose clock starts at `start` ('YYYY-MM-DD hh:mm:ss')."""
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": "xterm", "TZ": zone}
    if start is not None:
        env["LD_PRELOAD"] = faketime_library()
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

    def hang_up(self):
        """Closes the terminal's master side, as when its window is closed under the program."""
        placeholder = os.open(os.devnull, os.O_RDONLY)
        os.dup2(placeholder, self.master)  # the master closed; close() later closes the stand-in
        os.close(placeholder)

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        os.close(self.master)
        os.close(self.slave)


# --- a clock the test can set while the program runs ----------------------------------------------


class SteppedClock:
    """The clock of programs run under libfaketime, kept as an offset from the real clock in a file
    that libfaketime reads on every clock call, so that the test can step it while they run."""

    def __init__(self, folder, start, zone="UTC"):
        self.path = os.path.join(str(folder), "faketime.rc")
        self.zone = zone
        self.offset = 0.0
        self.set(start)

    def epoch(self, when):
        """Seconds since the epoch of 'YYYY-MM-DD hh:mm:ss[.f][+hh:mm]', local time of the zone
        when no UTC offset is given."""
        moment = datetime.datetime.fromisoformat(when)
        if moment.tzinfo is None:
            moment = moment.replace(tzinfo=zoneinfo.ZoneInfo(self.zone))
        return moment.timestamp()

    def set(self, when):
        """From now on the clock reads `when` and runs on from there."""
        self.offset = self.epoch(when) - time.time()
        temporary = self.path + ".new"
        with open(temporary, "w") as f:
            f.write(f"{self.offset:+.6f}\n")
        os.replace(temporary, self.path)  # never a half-written file

    def now(self):
        """The clock's reading, seconds since the epoch."""
        return time.time() + self.offset

    def environment(self):
        env = clock_environment(zone=self.zone)
        env.update(LD_PRELOAD=faketime_library(), FAKETIME_TIMESTAMP_FILE=self.path,
                   FAKETIME_NO_CACHE="1")
        return env


# --- the process as the system sees it ------------------------------------------------------------


def process_stat(pid):
    """The fields of /proc/<pid>/stat after the command name (state first), or None once gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            text = f.read()
    except (FileNotFoundError, ProcessLookupError):
        return None
    return text[text.rindex(")") + 2:].split()


def cpu_seconds(pid):
    """User and system CPU time the process has used so far."""
    fields = process_stat(pid)
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def session_processes(session):
    """The live processes of a session (zombies not counted)."""
    members = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            fields = process_stat(int(entry))
            if fields and fields[0] != "Z" and int(fields[3]) == session:
                members.append(int(entry))
    return members


def children(pid):
    """The child processes of a live process."""
    found = []
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/children") as f:
            found += [int(p) for p in f.read().split()]
    return found
