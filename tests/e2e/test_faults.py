"""Both programs under signals, a terminal that goes away and standard streams that fail.

Each program waits in a real pseudo-terminal on a clock the test can set: ZEPHRA for the trigger
10:00:10, MORVANTE for 10 seconds, both from 10:00:00. When a fault has been dealt out and the
wait has gone on, the clock is set to just before the end, so the run ends as it normally would.
After every run: the exit code, the terminal modes and the shown cursor as before the start,
nothing of the run left, and no busy loop while it waited.
"""

import dataclasses
import os
import signal
import subprocess
import sys
import time

import pytest

from conftest import program
from terminal import (JOB_SHELL, MAKER_BLOCK, SteppedClock, children, cpu_seconds,
                      process_stat, session_processes)

START = "2031-05-04 10:00:00"
JUST_BEFORE_THE_END = "2031-05-04 10:00:09.3"
IDLE_CPU_SECONDS = 0.1  # over WATCH_SECONDS; a busy loop takes all of them
WATCH_SECONDS = 1.5


@dataclasses.dataclass
class Waiter:
    name: str
    args: list
    code: int  # when the wait ends
    title: str
    last_row: int  # of the screen after the wait ends
    last_text: str
    cursor_row: int


WAITERS = {
    "zephra": Waiter("zephra", ["10:00:10"], 1, "ZEPHRA Ver 1.0", 2, "ERRORLEVEL set to  1", 3),
    "morvante": Waiter("morvante", ["10"], 0, "MORVANTE Ver 1.0", 2, "MORVANTE Ver 1.0", 12),
}


@pytest.fixture(params=sorted(WAITERS))
def waiter(request):
    return WAITERS[request.param]


class Run:
    """One waiting program in its terminal, on a clock the test sets."""

    def __init__(self, terminal, tmp_path, waiter, prefix=(), prefix_execs=False, **streams):
        self.waiter = waiter
        self.clock = SteppedClock(tmp_path, START)
        self.t = terminal(list(prefix) + [program(waiter.name)] + waiter.args,
                          env=self.clock.environment(), **streams)
        self.session = self.t.process.pid
        self.pid = self.session if not prefix or prefix_execs else self._child()
        if "stdout" in streams:  # the screen is only cleared: the hidden cursor shows the wait
            self.t.wait_for(lambda t: not t.cursor[2], what="the wait")
        else:
            self.t.wait_for(self.panel_whole, what="the panel")

    def _child(self):
        deadline = time.monotonic() + 5
        while not children(self.session):
            assert time.monotonic() < deadline, "the job never started"
            time.sleep(0.01)
        return children(self.session)[0]

    def panel_whole(self, t):
        """The screen holds the panel and nothing else, wherever it stands."""
        rows = t.rows()
        places = [(n, r.index(self.waiter.title)) for n, r in enumerate(rows)
                  if r.strip() == self.waiter.title]
        if len(places) != 1 or places[0][0] + 11 >= len(rows):
            return False
        row, column = places[0]
        expected = [""] * len(rows)
        lines = [self.waiter.title, "", MAKER_BLOCK[0], ""] + MAKER_BLOCK[1:] + ["", "hh:mm:ss"]
        for offset, line in enumerate(lines):
            expected[row + offset] = (" " * column + line).rstrip()
        time_line = rows[row + 11][column:]
        expected[row + 11] = " " * column + time_line
        return rows == expected and len(time_line) == 8 and time_line.count(":") == 2

    def time_line(self):
        return next(r.strip() for r in self.t.rows() if r.strip().count(":") == 2)

    def watch(self, seconds=WATCH_SECONDS):
        """Reads the screen for a while; gives the CPU seconds the program used meanwhile."""
        used = cpu_seconds(self.pid)
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.t._pump(0.05)
        return cpu_seconds(self.pid) - used

    def assert_waiting(self):
        """The wait goes on: the panel whole, its clock moving, the program idle meanwhile."""
        assert self.panel_whole(self.t)
        before = self.time_line()
        assert self.watch() < IDLE_CPU_SECONDS
        assert self.panel_whole(self.t) and self.time_line() != before

    def end_normally(self, screen=True):
        self.clock.set(JUST_BEFORE_THE_END)
        assert self.t.finish() == self.waiter.code
        if screen:
            assert self.t.row(self.waiter.last_row) == self.waiter.last_text
        self.assert_put_back(self.waiter.cursor_row if screen else None)

    def assert_put_back(self, cursor_row=None):
        assert self.t.modes_now() == self.t.modes_before
        assert self.t.cursor[2], "the cursor is shown"
        if cursor_row is not None:
            assert self.t.cursor[:2] == (cursor_row, 1)
        assert process_stat(self.pid) is None
        assert session_processes(self.session) == []


@pytest.mark.parametrize("signal_number", [signal.SIGTERM, signal.SIGHUP],
                         ids=["SIGTERM", "SIGHUP"])
def test_a_terminating_signal_ends_the_run_by_that_signal(terminal, tmp_path, waiter,
                                                          signal_number):
    run = Run(terminal, tmp_path, waiter)
    os.kill(run.pid, signal_number)
    # Ended by the signal itself, as a parent sees it: a shell reports 128 + the signal number.
    assert run.t.finish() == -signal_number
    # The shell's next output starts on a line of its own, below the panel (rows 1 to 12).
    run.assert_put_back(cursor_row=13)


def test_interrupt_and_quit_leave_the_wait_going_on(terminal, tmp_path, waiter):
    run = Run(terminal, tmp_path, waiter)
    os.kill(run.pid, signal.SIGINT)
    os.kill(run.pid, signal.SIGQUIT)
    run.assert_waiting()
    run.end_normally()


@pytest.mark.parametrize("stop_signal", [signal.SIGTSTP, signal.SIGSTOP],
                         ids=["SIGTSTP", "SIGSTOP"])
def test_a_stopped_wait_goes_on_when_continued_with_the_panel_whole(terminal, tmp_path, waiter,
                                                                     stop_signal):
    run = Run(terminal, tmp_path, waiter, prefix=[sys.executable, "-c", JOB_SHELL])
    waiting_modes = run.t.modes_now()
    os.kill(run.pid, stop_signal)
    run.t.wait_for_text("Stopped")
    assert process_stat(run.pid)[0] == "T"
    if stop_signal == signal.SIGTSTP:  # a stop the program sees: the terminal is sane meanwhile
        assert run.t.modes_now() == run.t.modes_before
        assert run.t.cursor[2]
    os.kill(run.session, signal.SIGUSR1)  # fg
    run.t.wait_for(run.panel_whole, timeout=3, what="the panel whole again")
    assert run.t.modes_now() == waiting_modes
    assert not run.t.cursor[2]
    run.assert_waiting()
    run.end_normally()


def test_a_closed_terminal_ends_the_run(terminal, tmp_path, waiter):
    run = Run(terminal, tmp_path, waiter)
    run.t.hang_up()
    deadline = time.monotonic() + 3
    while run.t.process.poll() is None:
        assert time.monotonic() < deadline, "still running after the terminal was closed"
        time.sleep(0.05)
    assert run.t.process.returncode == -signal.SIGHUP
    assert session_processes(run.session) == []


def test_a_closed_terminal_with_hang_ups_ignored_leaves_the_wait_going_on(terminal, tmp_path,
                                                                          waiter):
    ignoring = ["sh", "-c", 'trap "" HUP; exec "$@"', "sh"]  # as nohup leaves it
    run = Run(terminal, tmp_path, waiter, prefix=ignoring, prefix_execs=True)
    run.t.hang_up()
    used = cpu_seconds(run.pid)
    time.sleep(WATCH_SECONDS)
    assert process_stat(run.pid) is not None, "ended by the hang-up it was told to ignore"
    assert cpu_seconds(run.pid) - used < IDLE_CPU_SECONDS, "busy after the hang-up"
    run.clock.set(JUST_BEFORE_THE_END)
    assert run.t.process.wait(timeout=5) == run.waiter.code


@pytest.mark.parametrize("target", ["closed pipe", "/dev/full"])
def test_standard_output_that_fails_leaves_the_exit_code_right(terminal, tmp_path, waiter,
                                                               target):
    if target == "closed pipe":
        read_end, write_end = os.pipe()
        head = subprocess.Popen(["head", "-c", "1"], stdin=read_end, stdout=subprocess.PIPE)
        os.close(read_end)
        run = Run(terminal, tmp_path, waiter, stdout=write_end)
        os.close(write_end)
        assert head.communicate(timeout=5)[0] == waiter.title[:1].encode()
    else:
        with open("/dev/full", "wb") as full:
            run = Run(terminal, tmp_path, waiter, stdout=full)
    assert run.watch() < IDLE_CPU_SECONDS
    run.end_normally(screen=False)
    assert run.t.rows() == [""] * 25


@pytest.mark.parametrize("closes", [False, True], ids=["stays open", "closes midway"])
def test_standard_input_a_pipe(terminal, tmp_path, waiter, closes):
    read_end, write_end = os.pipe()
    run = Run(terminal, tmp_path, waiter, stdin=read_end)
    os.close(read_end)
    run.assert_waiting()
    if closes:
        os.close(write_end)
    if closes and waiter.name == "zephra":
        # The end of a redirected input ends the wait at once, with 0 and nothing written.
        assert run.t.finish(timeout=3) == 0
        assert run.panel_whole(run.t)
        run.assert_put_back()
    else:
        run.end_normally()
    if not closes:
        os.close(write_end)
