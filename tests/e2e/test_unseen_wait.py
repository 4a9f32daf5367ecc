"""Waits that nobody sees: the program draws on no terminal and its standard output is the null
device, as a script's background command (`zephra 17:00:00 </dev/null >/dev/null &`), cron and
nohup run it. Such a wait rests through the clock readings that cannot end it, and still ends on
time, with its code, and at once for a key, the end of its input or a signal. The portable
build's rest cannot notice a setting of the clock, and keeps one pass a second there too.

Each program runs as a session's leader with a pseudo-terminal of its own as the controlling
terminal (on standard error), which it leaves alone since neither standard input nor standard
output is that terminal. Its rests are counted as it takes them: the waits of the rest (ppoll on
the timer, pselect in the portable build) under strace, which sees nothing else that the machine
does meanwhile. Where only the fact of a wakeup matters, it is counted as the scheduler counts
it: the voluntary context switches of the process (wait4's rusage, or /proc while it runs).

The clock is libfaketime's, set before the program starts and left alone. libfaketime's steps are
not settings of the clock, which alone end such a rest early, so the tests that step the clock
run on programs whose output is seen. A setting of a real clock cannot be made here: the timer
rest's test (console/posix/rest_timerfd_test.cc) and the simulated console hold that part.
"""

import os
import select
import signal
import subprocess
import time

import pytest

from conftest import program, rests_on_the_timer
from terminal import JobShell, SteppedClock

BERLIN = "Europe/Berlin"


def case(what, args, start, ends_from, ends_before, code, rests, zone="UTC"):
    """`what` starts with the program name; the wait must end in [ends_from, ends_before) of the
    clock, after `rests` rests."""
    name = what.split()[0]
    return pytest.param(name, args, start, (ends_from, ends_before), code, rests, zone, id=what)


# The rests: zephra's to the minute's end, then to the first reading of its window; morvante's to
# the reading at which its count runs out. A wait seen would rest once a second.
CASES = [
    case("zephra fires at its window", ["10:01:02"], "2031-05-04 10:00:57",
         "2031-05-04 10:01:01.5", "2031-05-04 10:01:02", 1, 2),
    case("zephra fires the first of several triggers", ["10:00:40", "10:00:10"],
         "2031-05-04 10:00:03", "2031-05-04 10:00:09.5", "2031-05-04 10:00:10", 2, 1),
    case("zephra 00:00:00 at midnight's whole second", ["00:00:00"], "2031-05-04 23:59:57",
         "2031-05-05 00:00:00", "2031-05-05 00:00:00.5", 1, 2),
    # 02:00 CET becomes 03:00 CEST: the rest to the minute's end, then to the step's whole second.
    case("zephra across the spring step", ["03:00:00"], "2031-03-30 01:59:57+01:00",
         "2031-03-30 03:00:00+02:00", "2031-03-30 03:00:00.5+02:00", 1, 2, BERLIN),
    case("morvante ends on its count", ["5"], "2031-05-04 10:00:57",
         "2031-05-04 10:01:01.5", "2031-05-04 10:01:02", 0, 1),
    case("morvante across midnight", ["3"], "2031-05-04 23:59:58",
         "2031-05-05 00:00:00.5", "2031-05-05 00:00:01", 0, 1),
]


class UnseenRun:
    """A program with standard input and output redirected (the null device unless given), and
    a pseudo-terminal as its controlling terminal that it must leave alone."""

    def __init__(self, argv, env, stdin=None, stdout=None, rests_into=None):
        """With `rests_into`, a file, the program runs under strace, which writes there each
        wait of its rest."""
        self.master, slave = os.openpty()
        null = os.open(os.devnull, os.O_RDWR)
        if rests_into is not None:
            # Detached (-D), strace leaves the program the process started here.
            argv = ["strace", "-D", "-q", "-o", str(rests_into), "-e", "trace=ppoll,pselect6",
                    "-e", "signal=none"] + argv
        self.process = subprocess.Popen(
            argv, stdin=null if stdin is None else stdin, stdout=null if stdout is None else stdout,
            stderr=slave, env=env, start_new_session=True,
            preexec_fn=lambda: __import__("fcntl").ioctl(2, __import__("termios").TIOCSCTTY, 0))
        os.close(slave)
        os.close(null)
        self.terminal_bytes = b""

    def read_terminal(self):
        while select.select([self.master], [], [], 0)[0]:
            try:
                data = os.read(self.master, 4096)
            except OSError:
                return
            if not data:
                return
            self.terminal_bytes += data

    def wakeups_so_far(self):
        with open(f"/proc/{self.process.pid}/status") as f:
            return next(int(line.split()[1]) for line in f
                        if line.startswith("voluntary_ctxt_switches"))

    def wait(self, clock=None, timeout=15):
        """Reaps the program: (wait status, voluntary context switches, the clock at the end)."""
        deadline = time.monotonic() + timeout
        while True:
            pid, status, usage = os.wait4(self.process.pid, os.WNOHANG)
            if pid:
                ended = clock.now() if clock else time.time()
                self.process.returncode = os.waitstatus_to_exitcode(status)
                self.read_terminal()
                return status, usage.ru_nvcsw, ended
            assert time.monotonic() < deadline, "the program did not end"
            self.read_terminal()
            time.sleep(0.005)

    def close(self):
        if self.process.returncode is None:
            self.process.kill()
            self.process.wait()
        os.close(self.master)


@pytest.fixture
def unseen():
    runs = []

    def start(*args, **kwargs):
        run = UnseenRun(*args, **kwargs)
        runs.append(run)
        return run

    yield start
    for run in runs:
        run.close()


def rests_taken(trace):
    """The waits of the rest that strace wrote into `trace`, once it has written them all: the
    detached tracer may end a moment after the program."""
    deadline = time.monotonic() + 5
    while True:
        lines = trace.read_text().splitlines() if trace.exists() else []
        if any(line.startswith("+++ ") for line in lines) or time.monotonic() > deadline:
            return sum(line.startswith(("ppoll(", "pselect6(")) for line in lines)
        time.sleep(0.01)


@pytest.mark.parametrize("name, args, start, ends, code, rests, zone", CASES)
def test_an_unseen_wait_ends_on_time_with_its_code_after_a_few_rests(unseen, tmp_path, name,
                                                                     args, start, ends, code,
                                                                     rests, zone):
    clock = SteppedClock(tmp_path, start, zone)
    trace = tmp_path / "rests"
    run = unseen([program(name)] + args, clock.environment(), rests_into=trace)
    status, _, ended = run.wait(clock)
    assert os.waitstatus_to_exitcode(status) == code
    assert clock.epoch(ends[0]) <= ended < clock.epoch(ends[1])
    taken = rests_taken(trace)
    if rests_on_the_timer():
        assert 1 <= taken <= rests
    else:
        # The portable build keeps one pass a second: its rest would sleep through a clock set
        # forward.
        assert taken >= clock.epoch(ends[0]) - clock.epoch(start) - 1
    assert run.terminal_bytes == b""


# Where the output is a file, it gets the time line of every reading, at one pass a second.
def test_a_file_on_standard_output_gets_every_reading(unseen, tmp_path):
    clock = SteppedClock(tmp_path, "2031-05-04 10:00:55")
    with open(tmp_path / "out", "wb") as output:
        run = unseen([program("zephra"), "10:01:02"], clock.environment(), stdout=output)
        status, switches, _ = run.wait(clock)
    assert os.waitstatus_to_exitcode(status) == 1
    written = (tmp_path / "out").read_bytes()
    for second in range(55, 62):
        minute, second = divmod(second, 60)
        assert f"10:{minute:02d}:{second:02d}".encode() in written
    assert switches >= 6


def resting_zephra(unseen, tmp_path, **kwargs):
    """zephra 10:00:50 from 10:00:05: its first rest runs to 10:00:49.5, unless cut short."""
    clock = SteppedClock(tmp_path, "2031-05-04 10:00:05")
    run = unseen([program("zephra"), "10:00:50"], clock.environment(), **kwargs)
    time.sleep(1.0)
    assert run.process.poll() is None
    return run


@pytest.mark.parametrize("number", [signal.SIGTERM, signal.SIGHUP])
def test_an_ending_signal_ends_an_unseen_rest_at_once(unseen, tmp_path, number):
    run = resting_zephra(unseen, tmp_path)
    sent = time.monotonic()
    run.process.send_signal(number)
    status, _, _ = run.wait(timeout=5)
    assert time.monotonic() - sent < 0.5
    assert os.waitstatus_to_exitcode(status) == -number


# A pass that reads a key does not rest, where the signals come in: a stream of keys that never
# ends the wait (no Escape in it) holds off no signal either.
@pytest.mark.parametrize("number", [signal.SIGTERM, signal.SIGHUP])
@pytest.mark.parametrize("source", ["yes", "a 3 MB file"])
def test_an_ending_signal_ends_a_wait_on_a_stream_of_keys_at_once(unseen, tmp_path, source,
                                                                  number):
    feeder = None
    if source == "yes":
        feeder = subprocess.Popen(["yes"], stdout=subprocess.PIPE)
        keys = feeder.stdout
    else:
        (tmp_path / "keys").write_bytes(b"y\n" * 1_500_000)
        keys = open(tmp_path / "keys", "rb")
    try:
        run = resting_zephra(unseen, tmp_path, stdin=keys)
        sent = time.monotonic()
        run.process.send_signal(number)
        status, _, _ = run.wait(timeout=5)
        assert time.monotonic() - sent < 1.0
        assert os.waitstatus_to_exitcode(status) == -number
    finally:
        keys.close()
        if feeder:
            feeder.kill()
            feeder.wait()


# A session leader's group is orphaned, where the system drops a stop: Ctrl+Z's signal and a
# continue each wake the program, which then rests again and still fires on time.
def test_a_stop_and_a_continue_end_an_unseen_rest_at_once(unseen, tmp_path):
    clock = SteppedClock(tmp_path, "2031-05-04 10:00:05")
    run = unseen([program("zephra"), "10:00:10"], clock.environment())
    time.sleep(0.5)
    for number in (signal.SIGTSTP, signal.SIGCONT):
        before = run.wakeups_so_far()
        run.process.send_signal(number)
        time.sleep(0.3)
        assert run.wakeups_so_far() > before, number
    status, _, ended = run.wait(clock)
    assert os.waitstatus_to_exitcode(status) == 1
    assert clock.epoch("2031-05-04 10:00:09.5") <= ended < clock.epoch("2031-05-04 10:00:10")


@pytest.mark.parametrize("what", ["a key", "the end of the input"])
def test_a_key_or_the_end_of_a_redirected_input_ends_an_unseen_rest_at_once(unseen, tmp_path,
                                                                            what):
    read_end, write_end = os.pipe()
    try:
        run = resting_zephra(unseen, tmp_path, stdin=read_end)
        os.close(read_end)
        read_end = None
        sent = time.monotonic()
        if what == "a key":
            os.write(write_end, b"\x1b")
        else:
            os.close(write_end)
            write_end = None
        status, _, _ = run.wait(timeout=5)
        assert time.monotonic() - sent < 0.5
        assert os.waitstatus_to_exitcode(status) == 0
        assert run.terminal_bytes == b""
    finally:
        for fd in (read_end, write_end):
            if fd is not None:
                os.close(fd)


def wakeups_of(pid):
    with open(f"/proc/{pid}/status") as f:
        return next(int(line.split()[1]) for line in f if line.startswith("voluntary_ctxt_switches"))


# Its input is the terminal: in the background it draws nothing, but `fg`, which sends a running
# job no signal, brings it forward, where it clears and places on the terminal. So it is seen, and
# passes once a second.
def test_a_background_job_with_the_terminal_as_its_input_keeps_one_pass_a_second(tmp_path):
    clock = SteppedClock(tmp_path, "2031-05-04 10:00:00")
    shell = JobShell(tmp_path, {"zephra": program("zephra")}, clock)
    try:
        shell.run("zephra 10:00:50 >/dev/null & echo pid=$!")
        shell.wait_for(lambda s: any(r.startswith("pid=") for r in s.rows()), what="the pid")
        pid = int(next(r for r in shell.rows() if r.startswith("pid="))[4:])
        shell.watch(0.5)
        before = wakeups_of(pid)
        shell.watch(3)
        assert wakeups_of(pid) - before >= 2
        mark = len(shell.output)
        shell.run("fg")
        shell.wait_for(lambda s: b"\x1b[2J" in s.output[mark:], timeout=1.5,
                       what="the screen cleared after fg")
        shell.type(b"\x1b")
        shell.wait_for(lambda s: not os.path.exists(f"/proc/{pid}"), timeout=3,
                       what="the end after Escape")
        shell.run('echo "rc=$?"')
        shell.wait_for_line("rc=0")
    finally:
        shell.close()


# A standard descriptor closed at the start stays the null device's: no descriptor the program
# opens itself (the rest's timer) takes its number, where the texts for it would go. On the real
# clock: libfaketime would take the closed number itself before the program starts.
@pytest.mark.parametrize("closed", [0, 1, 2])
def test_a_closed_standard_descriptor_becomes_the_null_device(closed):
    process = subprocess.Popen([program("morvante"), "3"], stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True, preexec_fn=lambda: os.close(closed))
    try:
        time.sleep(0.5)
        assert process.poll() is None
        assert os.readlink(f"/proc/{process.pid}/fd/{closed}") == os.devnull
        assert process.wait(timeout=10) == 0
    finally:
        if process.returncode is None:
            process.kill()
            process.wait()
