"""A real pseudo-terminal for the end-to-end tests, read back through a terminal emulator.

The program runs as the session leader of its own pseudo-terminal, so /dev/tty is that terminal,
at 80 columns by 25 rows (or, with `controlling=False`, as a session without a controlling
terminal, the pseudo-terminal no session's). Its output is fed to a pyte screen, which gives the rows, the cursor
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
MAKER_BLOCK = [
    "Copyright (c) 1993 Tallowmere Software",
    "Tallowmere Software",
    "1207 Lanternwick Road, Suite 4",
    "Fennbridge Hollow, XX 00000",
    "Voice: (555) 555-0142",
    "Fax:   (555) 555-0143",
    "BBS:   (555) 555-0144",
]


def clock_environment(start=None, zone="UTC"):
    """The environment of a run whose clock starts at `start` ('YYYY-MM-DD hh:mm:ss')."""
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": "xterm", "TZ": zone}
    if start is not None:
        env["LD_PRELOAD"] = faketime_library()
        env["FAKETIME"] = "@" + start
        env["FAKETIME_DONT_RESET"] = "1"
    return env


class ScreenReader:
    """What a terminal shows through its pyte screen, read as a person would; a subclass feeds
    the screen in _pump(timeout), which gives whether anything came."""

    def row(self, number):
        """Row 1..25 as shown, trailing blanks cut."""
        return self.screen.display[number - 1].rstrip()

    def rows(self):
        return [self.row(n) for n in range(1, self.screen.lines + 1)]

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

    def watch(self, seconds):
        """Reads what the terminal shows for a while."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self._pump(0.05)


class Terminal(ScreenReader):
    def __init__(self, argv, env=None, stdin=None, stdout=None, cwd=None, rows=ROWS,
                 columns=COLUMNS, controlling=True):
        self.master, self.slave = os.openpty()
        self.screen = pyte.Screen(columns, rows)
        self.resize(rows, columns)
        self.modes_before = termios.tcgetattr(self.master)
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
            preexec_fn=(lambda: fcntl.ioctl(0 if stdin is None else 2, termios.TIOCSCTTY, 0))
            if controlling else None,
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

    def resize(self, rows, columns):
        """The terminal's window takes a new size (the program in its foreground gets SIGWINCH)."""
        self.screen.resize(rows, columns)
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))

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


# --- the programs' fixed screens ------------------------------------------------------------------

MORVANTE_TITLE = "MORVANTE Ver 1.0"

HELP_ROWS = {
    1: "ZEPHRA Ver 1.0",
    2: "",
    3: "Copyright (c) 1993 Tallowmere Software",
    4: "Tallowmere Software",
    5: "1207 Lanternwick Road, Suite 4",
    6: "Fennbridge Hollow, XX 00000",
    7: "Voice: (555) 555-0142",
    8: "Fax:   (555) 555-0143",
    9: "BBS:   (555) 555-0144",
    10: "",
    11: "ZEPHRA waits until the system clock reaches a time provided on the command",
    12: "line at execution.  Up to six (6) time triggers may be provided.  The",
    13: "DOS ERRORLEVEL is set by ZEPHRA on exit to 0 - 6 to allow a batch file",
    14: "to determine which time trigger caused ZEPHRA to EXIT.  ZEPHRA sets",
    15: "ERRORLEVEL to 0 if NO TIME TRIGGER IS PROVIDED or if the ESCape KEY is",
    16: "pressed.",
    17: "",
    18: "ZEPHRA should be executed with VALID MILITARY TIME parrameters on the",
    19: "command line (Ex:  ZEPHRA 00:00:00 03:30:10 12:00:05).",
    20: "",
}


def assert_help_screen(t):
    for number, text in HELP_ROWS.items():
        assert t.row(number) == text, number
    assert t.rows()[20:] == [""] * 5
    assert t.cursor == (21, 1, True)


def assert_end_screen(t):
    expected = [""] * 25
    expected[1] = MORVANTE_TITLE
    expected[3:10] = MAKER_BLOCK
    assert t.rows() == expected
    assert t.cursor == (12, 1, True)


# --- the clock panel --------------------------------------------------------------------------


def panel_at(t, title, row, column):
    """The panel's title and its time line stand at the place."""
    return (t.row(row)[column - 1:] == title and
            t.row(row + 11)[column - 1:column + 7].count(":") == 2)


def panel_screen(title, row, column, time_text, rows=ROWS, columns=COLUMNS):
    """The rows that the 80 by 25 screen with the panel at (row, column) shows in a terminal of
    rows by columns: its top-left part, trailing blanks cut."""
    screen = [""] * ROWS
    lines = {0: title, 2: MAKER_BLOCK[0], 11: time_text}
    lines.update({3 + n: text for n, text in enumerate(MAKER_BLOCK[1:], 1)})
    for offset, text in lines.items():
        screen[row - 1 + offset] = " " * (column - 1) + text
    return [line[:columns].rstrip() for line in screen[:rows]] + [""] * (rows - ROWS)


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
        self._write()

    def shift(self, seconds):
        """Sets the clock `seconds` forward (back when negative) from where it stands: by whole
        seconds, it reads the same fraction of a second as before at every instant."""
        self.offset += seconds
        self._write()

    def _write(self):
        temporary = self.path + ".new"
        with open(temporary, "w") as f:
            f.write(f"{self.offset:+.6f}\n")
        os.replace(temporary, self.path)  # never a half-written file

    def now(self):
        """The clock's reading, seconds since the epoch."""
        return time.time() + self.offset

    def environment(self, real_elapsed_clock=False):
        """The environment of programs on this clock. libfaketime moves the elapsed clocks
        (CLOCK_MONOTONIC, CLOCK_BOOTTIME) with the time of day unless `real_elapsed_clock`, which
        leaves them to run on as setting the clock of a real system does."""
        env = clock_environment(zone=self.zone)
        env.update(LD_PRELOAD=faketime_library(), FAKETIME_TIMESTAMP_FILE=self.path,
                   FAKETIME_NO_CACHE="1")
        if real_elapsed_clock:
            env["FAKETIME_DONT_FAKE_MONOTONIC"] = "1"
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


# --- shells with job control ----------------------------------------------------------------------

# A job-control shell in a few lines: runs the program as its foreground job, and when the job
# stops, takes the terminal back and writes on it as a shell does; SIGUSR1 is its "fg".
JOB_SHELL = r"""
import os, signal, sys
signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGUSR1})
tty = os.open("/dev/tty", os.O_RDWR)
pid = os.fork()
if pid == 0:
    os.setpgid(0, 0)
    signal.pthread_sigmask(signal.SIG_UNBLOCK, {signal.SIGUSR1})
    os.execv(sys.argv[1], sys.argv[1:])
os.setpgid(pid, pid)
signal.signal(signal.SIGTTOU, signal.SIG_IGN)
os.tcsetpgrp(tty, pid)
while True:
    _, status = os.waitpid(pid, os.WUNTRACED)
    if not os.WIFSTOPPED(status):
        break
    os.tcsetpgrp(tty, os.getpgrp())
    os.write(tty, b"\r\n[1]+  Stopped                 waiter\r\n$ fg\r\nwaiter\r\n")
    signal.sigwait({signal.SIGUSR1})
    os.tcsetpgrp(tty, pid)
    os.killpg(pid, signal.SIGCONT)
sys.exit(os.waitstatus_to_exitcode(status) % 256 if os.WIFEXITED(status) else 1)
"""


class JobShell(ScreenReader):
    """An interactive bash with job control in a pseudo-terminal of its own, read through pyte.

    The programs are commands on its PATH, each a wrapper that runs the real program on the
    clock of `clock` (a SteppedClock); the shell itself and its other commands run on the real
    clock."""

    PROMPT = "$ "

    def __init__(self, folder, programs, clock, rows=ROWS, columns=COLUMNS):
        import pexpect  # only the tests through a shell need it

        self._pexpect = pexpect
        commands = os.path.join(str(folder), "bin")
        os.makedirs(commands, exist_ok=True)
        faked = " ".join(f"{name}={value}" for name, value in clock.environment().items()
                         if name.startswith(("LD_PRELOAD", "FAKETIME")))
        for name, path in programs.items():
            wrapper = os.path.join(commands, name)
            with open(wrapper, "w") as f:
                f.write(f'#!/bin/sh\nexec env {faked} "{os.path.abspath(path)}" "$@"\n')
            os.chmod(wrapper, 0o755)
        env = clock_environment(zone=clock.zone)
        env.update(PATH=commands + os.pathsep + env["PATH"], PS1=self.PROMPT, HISTFILE=os.devnull,
                   INPUTRC=os.devnull)
        self.screen = pyte.Screen(columns, rows)
        self.stream = pyte.ByteStream(self.screen)
        self.output = b""  # every byte the terminal was sent
        self.child = pexpect.spawn("bash", ["--norc", "--noprofile", "-i"], env=env,
                                   cwd=str(folder), dimensions=(rows, columns))
        self.wait_for(lambda s: s.row(1) == self.PROMPT.rstrip(), what="the first prompt")

    def _pump(self, timeout):
        try:
            data = self.child.read_nonblocking(65536, timeout)
        except self._pexpect.TIMEOUT:
            return False
        except self._pexpect.EOF:
            time.sleep(timeout)
            return False
        self.output += data
        self.stream.feed(data)
        return True

    def wait_for_line(self, text, timeout=10.0):
        """Waits for a row that reads `text` from column 1; gives its number."""
        self.wait_for(lambda s: text in s.rows(), timeout, repr(text))
        return self.rows().index(text) + 1

    def type(self, data):
        self.child.send(data)

    def run(self, line):
        self.child.send(line.encode() + b"\r")

    def close(self):
        self.child.close(force=True)
