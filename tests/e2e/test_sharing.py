"""Both programs sharing their terminal or their output with others: a script and its background
jobs, a pager in the same pipeline, outputs that nobody reads, signals inside a key, terminals
that cannot place the cursor, and jobs that outlive their shell.

A waiter never harms a terminal it shares, and a display that nobody reads never costs a trigger.
"""

import fcntl
import os
import re
import signal
import struct
import subprocess
import sys
import termios
import time

import pyte
import pytest

from conftest import program
from terminal import (MAKER_BLOCK, JobShell, SteppedClock, children, clock_environment,
                      panel_at, process_stat)

START = "2031-05-04 10:00:00"
TIME_TEXT = re.compile(rb"\d\d:\d\d:\d\d")
# What only the programs send: their texts, placements and screen sequences.
PROGRAM_BYTES = re.compile(rb"Ver 1\.0|Tallowmere|ERRORLEVEL|\d\d:\d\d:\d\d|"
                           rb"\x1b\[\d+;\d+H|\x1b\[2J|\x1b\[\?25[lh]|\x1b\[\?7[lh]")

# A pager as pagers do it: saves the terminal's modes, reads its input in cbreak mode to the end,
# and puts back the modes it saved.
PAGER = r"""
import os, sys, termios, tty
terminal = os.open("/dev/tty", os.O_RDWR)
saved = termios.tcgetattr(terminal)
tty.setcbreak(terminal)
sys.stdin.buffer.read()
termios.tcsetattr(terminal, termios.TCSADRAIN, saved)
"""


@pytest.fixture
def shell(tmp_path):
    clock = SteppedClock(tmp_path, START)
    s = JobShell(tmp_path, {name: program(name) for name in ("zephra", "morvante")}, clock)
    s.clock = clock
    s.folder = tmp_path
    yield s
    s.close()


def run_and_wait(shell, line, marker, timeout=10):
    shell.run(f"{line}; echo {marker}=$?")
    shell.wait_for(lambda s: any(r.startswith(marker + "=") for r in s.rows()), timeout=timeout,
                   what=marker)
    return next(r for r in shell.rows() if r.startswith(marker + "="))[len(marker) + 1:]


def assert_shell_terminal_kept(shell, modes_kept=True):
    check = '[ "$modes" = "$(stty -g)" ] && echo modes-kept; stty -a | grep -q "intr = ^C;" && ' \
        'echo intr-kept'
    shell.run(check)
    shell.wait_for_line("intr-kept")
    if modes_kept:
        shell.wait_for_line("modes-kept")


def pid_in(shell, name):
    path = shell.folder / name
    deadline = time.monotonic() + 5
    while not path.exists() or not path.read_text().strip():
        assert time.monotonic() < deadline, f"{name} never written"
        time.sleep(0.05)
    return int(path.read_text())


def wait_gone(pid, timeout=5):
    deadline = time.monotonic() + timeout
    while os.path.exists(f"/proc/{pid}") and "Z" not in open(f"/proc/{pid}/stat").read().split()[2]:
        assert time.monotonic() < deadline, f"process {pid} still runs"
        time.sleep(0.05)


def kill_quietly(*pids):
    for pid in pids:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass


# --- a script and its background jobs -------------------------------------------------------------


# The jobs see nothing and rest through the readings that cannot end their waits, which only a
# setting of the clock cuts short: libfaketime's steps are none, so their clock is set before they
# start, a few seconds before a minute's end and both ends, and left alone.
def test_a_scripts_silent_background_jobs_leave_the_terminal_and_ctrl_c_alone(shell):
    (shell.folder / "job.sh").write_text(
        "zephra 10:01:02 </dev/null >/dev/null & echo $! > zephra.pid\n"
        "morvante 4 </dev/null >/dev/null & echo $! > morvante.pid\n"
        "echo started; sleep 30; echo not-interrupted\n")
    shell.clock.set("2031-05-04 10:00:56")
    shell.run("modes=$(stty -g); bash job.sh")
    shell.wait_for_line("started")
    mark = len(shell.output)
    zephra, morvante = pid_in(shell, "zephra.pid"), pid_in(shell, "morvante.pid")
    try:
        shell.watch(1.5)
        shell.type(b"\x03")  # Ctrl+C interrupts the script, whose jobs ignore it
        assert run_and_wait(shell, "true", "after") == "0"
        assert not any("not-interrupted" in row for row in shell.rows())
        # The script has ended and the shell has the terminal: past a minute change (at
        # 10:00:59.5) and both ends (10:01:00 and 10:01:01.5), the jobs still send nothing.
        assert shell.clock.now() < shell.clock.epoch("2031-05-04 10:00:59.5")
        wait_gone(zephra, timeout=8)
        wait_gone(morvante, timeout=8)
        shell.watch(0.5)
        assert PROGRAM_BYTES.search(shell.output[mark:]) is None
        assert_shell_terminal_kept(shell)
    finally:
        kill_quietly(zephra, morvante)


def test_a_scripts_background_job_shows_while_the_script_runs_and_falls_quiet_after(shell):
    (shell.folder / "job.sh").write_text(
        "zephra 10:01:04 </dev/null & echo $! > zephra.pid; sleep 2\n")
    shell.run("modes=$(stty -g); clear; bash job.sh")
    shell.wait_for(lambda s: panel_at(s, "ZEPHRA Ver 1.0", 1, 1), timeout=3,
                   what="the panel while the script runs")
    zephra = pid_in(shell, "zephra.pid")
    try:
        shell.wait_for(lambda s: any(row.endswith("$") for row in s.rows()), timeout=4,
                       what="the shell's prompt after the script")
        shell.watch(1.2)  # within a pass of losing the terminal, the job falls quiet
        mark = len(shell.output)
        shell.clock.set("2031-05-04 10:00:59.6")  # a minute change, then the trigger
        shell.watch(1.5)
        shell.clock.set("2031-05-04 10:01:03.6")
        wait_gone(zephra)
        shell.watch(0.5)
        assert PROGRAM_BYTES.search(shell.output[mark:]) is None
        assert_shell_terminal_kept(shell)
    finally:
        kill_quietly(zephra)


def assert_cursor_shown_and_autowrap_on(screen_reader):
    assert screen_reader.cursor[2], "the cursor is shown"
    assert pyte.modes.DECAWM in screen_reader.screen.mode, "autowrap is on"


NESTED_SHELL = "bash --norc --noprofile -i"
AS_ROOT = pytest.mark.skipif(os.geteuid() != 0, reason="su without a password needs root")


@pytest.mark.parametrize("tostop, nested", [
    (False, None), (True, None), (False, NESTED_SHELL),
    pytest.param(False, f"su -s /bin/bash -c 'PS1=\"$ \" {NESTED_SHELL}'", marks=AS_ROOT),
], ids=["", "tostop", "nested shell", "su"])
def test_a_scripts_drawing_jobs_give_back_the_cursor_and_autowrap_when_the_script_ends(shell,
                                                                                     tostop,
                                                                                     nested):
    # The usual & of a script: input from the null device, output the terminal.
    (shell.folder / "job.sh").write_text(
        "zephra 10:01:04 & echo $! > zephra.pid\n"
        "morvante 600 & echo $! > morvante.pid\n"
        "sleep 2\n")
    if nested:  # a shell started from the first: its group is not the session leader's
        shell.run(nested)
        assert run_and_wait(shell, '[ "$(ps -o pgid= $$)" != "$(ps -o sid= $$)" ]', "nested") == "0"
    shell.run(("stty tostop; " if tostop else "") + "clear; bash job.sh")
    shell.wait_for(lambda s: not s.cursor[2] and pyte.modes.DECAWM not in s.screen.mode,
                   timeout=3, what="the jobs drawing while the script runs")
    zephra, morvante = pid_in(shell, "zephra.pid"), pid_in(shell, "morvante.pid")
    try:
        shell.wait_for(lambda s: any(row.endswith("$") for row in s.rows()), timeout=4,
                       what="the shell's prompt after the script")
        mark = len(shell.output)
        shell.watch(1.2)  # within a pass of losing the terminal
        if tostop:  # background output is to stop: nothing is sent, and the jobs are not stopped
            assert PROGRAM_BYTES.search(shell.output[mark:]) is None
            assert not shell.cursor[2]
        else:
            assert_cursor_shown_and_autowrap_on(shell)
        for pid in (zephra, morvante):
            assert process_stat(pid)[0] not in "TZ", "the jobs wait on"
        mark = len(shell.output)
        shell.watch(1.5)
        assert PROGRAM_BYTES.search(shell.output[mark:]) is None, "given back once"
    finally:
        kill_quietly(zephra, morvante)


# A shell in a few lines that hands its terminal on as the test says (SIGUSR1): to a job that
# draws (the waiter), then straight on to another job, then back to itself.
HANDING_SHELL = r"""
import os, signal, subprocess, sys
signal.signal(signal.SIGTTOU, signal.SIG_IGN)
signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGUSR1})
tty = os.open("/dev/tty", os.O_RDWR)
waiter = subprocess.Popen(sys.argv[1:], stdin=subprocess.DEVNULL, process_group=0)
os.tcsetpgrp(tty, waiter.pid)
signal.sigwait({signal.SIGUSR1})
other = subprocess.Popen(["sleep", "60"], stdin=subprocess.DEVNULL, process_group=0)
os.tcsetpgrp(tty, other.pid)
signal.sigwait({signal.SIGUSR1})
os.tcsetpgrp(tty, os.getpgrp())
signal.sigwait({signal.SIGUSR1})
"""


def test_a_job_gives_back_the_cursor_and_autowrap_to_the_shell_and_never_to_another_job(
        terminal, zephra):
    # A time hours away: without a keyboard a list that cannot fire would not wait at all.
    t = terminal([sys.executable, "-c", HANDING_SHELL, zephra, "23:00:00"],
                 env=clock_environment(START))
    t.wait_for(lambda t: panel_at(t, "ZEPHRA Ver 1.0", 1, 1), what="the panel")
    jobs = children(t.process.pid)
    try:
        assert not t.cursor[2] and pyte.modes.DECAWM not in t.screen.mode
        os.kill(t.process.pid, signal.SIGUSR1)  # to another job
        t.watch(0.3)
        jobs = children(t.process.pid)
        mark = len(t.output)
        t.watch(1.5)
        assert PROGRAM_BYTES.search(t.output[mark:]) is None, "written while another job had it"
        assert not t.cursor[2] and pyte.modes.DECAWM not in t.screen.mode
        os.kill(t.process.pid, signal.SIGUSR1)  # back to the shell
        t.wait_for(lambda t: t.cursor[2] and pyte.modes.DECAWM in t.screen.mode, timeout=1.5,
                   what="the cursor and autowrap given back")
        given_back = t.output[mark:]
        assert given_back.count(b"\x1b[?25h") == 1 and given_back.count(b"\x1b[?7h") == 1
    finally:
        kill_quietly(*jobs)


def wait_until(condition, what, timeout=5):
    deadline = time.monotonic() + timeout
    while not condition():
        assert time.monotonic() < deadline, what
        time.sleep(0.01)


# The waiter is held stopped while the shell takes its terminal back, so that no pass of its own
# can see the shell before the signal ends it.
@pytest.mark.parametrize("ending", [signal.SIGTERM, signal.SIGHUP], ids=["SIGTERM", "SIGHUP"])
def test_a_job_ended_as_its_shell_takes_the_terminal_back_gives_back_the_cursor_and_autowrap(
        terminal, zephra, ending):
    t = terminal([sys.executable, "-c", HANDING_SHELL, zephra, "23:00:00"],
                 env=clock_environment(START))
    t.wait_for(lambda t: panel_at(t, "ZEPHRA Ver 1.0", 1, 1), what="the panel")
    (waiter,) = jobs = children(t.process.pid)
    try:
        os.kill(t.process.pid, signal.SIGUSR1)  # to another job
        t.watch(1.5)  # a pass of the waiter has seen it
        jobs = children(t.process.pid)
        os.kill(waiter, signal.SIGSTOP)
        wait_until(lambda: process_stat(waiter)[0] == "T", "the waiter stopped")
        os.kill(t.process.pid, signal.SIGUSR1)  # back to the shell
        wait_until(lambda: int(process_stat(waiter)[5]) == t.process.pid, "the shell's terminal")
        t.watch(0.2)
        assert not t.cursor[2] and pyte.modes.DECAWM not in t.screen.mode
        os.kill(waiter, ending)
        os.kill(waiter, signal.SIGCONT)
        wait_gone(waiter)
        t.watch(0.3)
        assert_cursor_shown_and_autowrap_on(t)
    finally:
        kill_quietly(*jobs)


# `setsid` at an interactive shell: the job's session has no controlling terminal, and the shell's
# terminal is its standard input and output, while the user goes on typing at the shell.
@pytest.mark.parametrize("keyboard", [False, True], ids=["no keyboard", "keyboard"])
def test_a_job_of_a_session_of_its_own_leaves_the_shells_terminal_alone_and_still_fires(shell,
                                                                                       keyboard):
    (shell.folder / "job.sh").write_text(
        "echo $$ > job.pid\n"
        "zephra 10:00:04" + ("" if keyboard else " </dev/null") + "; echo $? > code\n")
    shell.run("modes=$(stty -g); clear; echo cleared")
    shell.wait_for_line("cleared")
    mark = len(shell.output)
    shell.run("setsid sh job.sh &")
    pid_in(shell, "job.pid")
    for n in range(6):  # commands typed while the job waits, each read by the shell
        shell.run(f"echo typed-{n}")
        shell.watch(0.5)
    code = shell.folder / "code"
    deadline = time.monotonic() + 8
    while not code.exists() or not code.read_text().strip():
        assert time.monotonic() < deadline, "the job never ended"
        shell.watch(0.1)
    assert PROGRAM_BYTES.search(shell.output[mark:]) is None
    assert code.read_text().strip() == "1"
    assert shell.child.isalive(), "the shell lives on"
    for n in range(6):
        shell.wait_for_line(f"typed-{n}")
    assert_shell_terminal_kept(shell)


def test_a_terminal_of_no_session_is_drawn_on(terminal, zephra):
    t = terminal([zephra, "10:00:02"], env=clock_environment(START), controlling=False)
    t.wait_for(lambda t: panel_at(t, "ZEPHRA Ver 1.0", 1, 1), what="the panel")
    assert t.finish() == 1
    assert t.row(2) == "ERRORLEVEL set to  1"


def test_jobs_stay_quiet_after_their_shell_exits(shell):
    shell.run("zephra 10:01:04 & echo $! > zephra.pid; morvante 600 & echo $! > morvante.pid")
    zephra, morvante = pid_in(shell, "zephra.pid"), pid_in(shell, "morvante.pid")
    try:
        shell.run("exit")
        deadline = time.monotonic() + 5
        while shell.child.isalive():
            assert time.monotonic() < deadline, "the shell did not exit"
            shell.watch(0.05)
        mark = len(shell.output)
        shell.watch(1.2)
        shell.clock.set("2031-05-04 10:00:59.6")
        shell.watch(1.5)
        shell.clock.set("2031-05-04 10:01:03.6")
        wait_gone(zephra)
        shell.watch(0.5)
        assert os.path.exists(f"/proc/{morvante}"), "morvante waits on, quietly"
        assert shell.output[mark:] == b""
    finally:
        kill_quietly(zephra, morvante)


# --- a pager in the same pipeline -----------------------------------------------------------------


@pytest.mark.parametrize("keyboard", [False, True], ids=["no keyboard", "keyboard"])
@pytest.mark.parametrize("first", ["pager", "waiter"])
@pytest.mark.parametrize("pager", ["fixture", "less"])
def test_a_pager_in_the_pipeline_leaves_the_shell_its_modes(shell, pager, first, keyboard):
    (shell.folder / "pager.py").write_text(PAGER)
    waiter = "zephra 10:00:02" + ("" if keyboard else " </dev/null")
    command = {"fixture": f"{sys.executable} pager.py", "less": "less"}[pager]
    later = {"pager": f"(sleep 0.5; exec {waiter}) | {command}",
             "waiter": f"{waiter} | (sleep 0.5; exec {command})"}[first]
    shell.run("modes=$(stty -g); clear")
    shell.clock.set("2031-05-04 10:00:00")
    if pager == "less":
        shell.run(f"{later}; echo piped=$?")
        # less shows the end of its input once the waiter has fired and closed the pipe.
        shell.wait_for(lambda s: any("(END)" in row for row in s.rows()), what="less at the end")
        shell.type(b"q")
        shell.wait_for_line("piped=0")
    else:
        assert run_and_wait(shell, later, "piped") == "0"
    assert_shell_terminal_kept(shell)


# Two commands of the shell joined as some shells join a pipeline: the first's standard output the
# second's standard input, over a socket pair.
SOCKET_PIPELINE = r"""
import socket, subprocess, sys
writer, reader = socket.socketpair()
first = subprocess.Popen(["sh", "-c", sys.argv[1]], stdout=writer.fileno())
second = subprocess.Popen(["sh", "-c", sys.argv[2]], stdin=reader.fileno())
writer.close()
reader.close()
second.wait()
sys.exit(first.wait())
"""


def test_a_pager_joined_by_a_socket_pair_leaves_the_shell_its_modes(shell):
    (shell.folder / "pager.py").write_text(PAGER)
    (shell.folder / "socket_pipeline.py").write_text(SOCKET_PIPELINE)
    shell.run("modes=$(stty -g); clear")
    shell.clock.set("2031-05-04 10:00:00")
    joined = f"{sys.executable} socket_pipeline.py 'zephra 10:00:02' " \
        f"'sleep 0.5; exec {sys.executable} pager.py'"
    assert run_and_wait(shell, joined, "joined") == "1"
    assert_shell_terminal_kept(shell)


def test_in_a_pipeline_the_keyboard_keeps_the_users_modes_and_escape_then_enter_ends_the_wait(
        terminal, zephra):
    t = terminal(["bash", "-c", f'"{zephra}" X | cat >/dev/null; exit "${{PIPESTATUS[0]}}"'],
                 env=clock_environment(START))
    t.wait_for(lambda t: not t.cursor[2], what="the wait, its cursor hidden")
    assert t.modes_now() == t.modes_before
    for line in (b"x\r", b"\x1bx\r", b"\r"):  # a line with no Escape, Alt+x: the wait goes on
        t.type(line)
        t.watch(0.3)
        assert t.process.poll() is None, line
    assert t.modes_now() == t.modes_before
    t.type(b"\x1b\r")
    assert t.finish() == 0
    assert t.cursor[2]
    assert t.modes_now() == t.modes_before


# --- outputs that nobody reads --------------------------------------------------------------------


def filled(fd):
    """Writes into `fd` until it takes no more for a while (a terminal passes its bytes on to the
    other side in the background); the description's flags are left as they were."""
    flags = fcntl.fcntl(fd, fcntl.F_GETFL)
    fcntl.fcntl(fd, fcntl.F_SETFL, flags | os.O_NONBLOCK)
    refused = 0
    while refused < 5:
        try:
            os.write(fd, b"x" * 4096)
            refused = 0
        except BlockingIOError:
            refused += 1
            time.sleep(0.05)
    fcntl.fcntl(fd, fcntl.F_SETFL, flags)


def test_a_full_pipe_on_standard_output_does_not_cost_the_trigger(zephra):
    read_end, write_end = os.pipe()
    filled(write_end)
    started = time.monotonic()
    run = subprocess.Popen([zephra, "12:00:02"], stdin=subprocess.DEVNULL, stdout=write_end,
                           env=clock_environment("2031-05-04 12:00:00"), start_new_session=True)
    os.close(write_end)
    try:
        assert run.wait(timeout=8) == 1
        assert time.monotonic() - started < 4.5, "the trigger came late"
    finally:
        run.kill()
        os.close(read_end)


def test_a_terminal_that_takes_no_output_does_not_cost_the_trigger(zephra):
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    modes = termios.tcgetattr(slave)
    filler = os.open(os.ttyname(slave), os.O_WRONLY | os.O_NOCTTY)
    filled(filler)  # the output queue is full and nobody reads the terminal
    started = time.monotonic()
    run = subprocess.Popen([zephra, "12:00:02"], stdin=slave, stdout=slave, stderr=slave,
                           env=clock_environment("2031-05-04 12:00:00"), start_new_session=True,
                           preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
    try:
        assert run.wait(timeout=8) == 1
        assert time.monotonic() - started < 4.5, "the trigger came late"
        assert termios.tcgetattr(slave) == modes
    finally:
        run.kill()
        for fd in (filler, slave, master):
            os.close(fd)


def test_a_reader_that_comes_back_half_a_second_after_the_trigger_still_gets_the_fired_message(
        zephra):
    read_end, write_end = os.pipe()
    filled(write_end)
    # The clock starts as the program does: the reading 12:00:02 comes 1.5 seconds in.
    run = subprocess.Popen([zephra, "12:00:02"], stdin=subprocess.DEVNULL, stdout=write_end,
                           env=clock_environment("2031-05-04 12:00:00"), start_new_session=True)
    os.close(write_end)
    try:
        time.sleep(2.0)
        received = b""
        with os.fdopen(read_end, "rb") as pipe:
            while chunk := pipe.read1(65536):
                received += chunk
        assert run.wait(timeout=5) == 1
        assert received.endswith(b"ERRORLEVEL set to  1")
    finally:
        run.kill()


# --- signals and keys -----------------------------------------------------------------------------


def test_resizes_inside_an_arrow_key_leave_the_wait_going_on(terminal, zephra):
    t = terminal([zephra, "X"], env=clock_environment(START))
    t.wait_for(lambda t: panel_at(t, "ZEPHRA Ver 1.0", 1, 1), what="the panel")
    for _ in range(3):
        t.type(b"\x1b")
        for _ in range(8):  # across the gap after the Escape byte
            os.kill(t.process.pid, signal.SIGWINCH)
            time.sleep(0.004)
        t.type(b"[A")
        t.watch(0.3)
        assert t.process.poll() is None, "the arrow key was read as Escape"
    t.type(b"\x1b")
    assert t.finish() == 0


def test_escape_just_after_the_clock_text_changed_ends_the_wait_at_once(terminal, zephra):
    t = terminal([zephra, "X"], env=clock_environment(START))
    t.wait_for(lambda t: panel_at(t, "ZEPHRA Ver 1.0", 1, 1), what="the panel")
    shown = t.row(12)
    t.wait_for(lambda t: t.row(12) != shown, what="the next clock text")
    typed = time.monotonic()
    t.type(b"\x1b")
    assert t.finish() == 0
    assert time.monotonic() - typed < 0.4


# --- terminals of other kinds ---------------------------------------------------------------------


@pytest.mark.parametrize("term", ["dumb", "emacs"])
def test_a_terminal_that_cannot_place_the_cursor_gets_every_text_on_a_line_and_no_escape(
        terminal, zephra, term):
    env = clock_environment("2031-05-04 10:00:58")
    env["TERM"] = term
    t = terminal([zephra, "10:01:01"], env=env)
    assert t.finish() == 1
    assert b"\x1b" not in t.output
    lines = t.output.replace(b"\r", b"").decode().split("\n")
    panel = ["ZEPHRA Ver 1.0"] + MAKER_BLOCK
    assert lines[:8] == panel
    first_minute = lines[8:lines.index("ZEPHRA Ver 1.0", 8)]
    assert first_minute and all(re.fullmatch(r"10:00:5[89]", line) for line in first_minute)
    assert lines[8 + len(first_minute):] == panel + ["10:01:00", "ERRORLEVEL set to  1", ""]


def test_a_second_terminal_on_standard_input_that_hangs_up_leaves_the_wait_idle(terminal, zephra):
    keyboard_master, keyboard = os.openpty()
    t = terminal([zephra, "X"], stdin=keyboard, env=clock_environment(START))
    os.close(keyboard)
    t.wait_for(lambda t: panel_at(t, "ZEPHRA Ver 1.0", 1, 1), what="the panel")
    os.close(keyboard_master)  # the second terminal hangs up
    t.watch(0.5)
    mark = len(t.output)
    t.watch(3.0)
    passes = len(TIME_TEXT.findall(t.output[mark:]))
    assert 2 <= passes <= 4, f"{passes} passes in 3 seconds"
    assert t.process.poll() is None


def test_modes_that_another_program_set_during_the_wait_are_kept_at_the_end(terminal, zephra):
    t = terminal([zephra, "10:00:03"], env=clock_environment(START))
    t.wait_for(lambda t: panel_at(t, "ZEPHRA Ver 1.0", 1, 1), what="the panel")
    changed = termios.tcgetattr(t.slave)
    changed[6][termios.VERASE] = b"\x08"
    termios.tcsetattr(t.slave, termios.TCSANOW, changed)
    assert t.finish() == 1
    assert t.modes_now() == changed


def test_after_a_stop_clear_and_bg_no_time_text_comes_back(shell):
    shell.run("zephra X")
    shell.wait_for(lambda s: panel_at(s, "ZEPHRA Ver 1.0", 1, 1), timeout=3, what="the panel")
    shell.type(b"\x1a")  # Ctrl+Z
    shell.wait_for(lambda s: any("Stopped" in row for row in s.rows()), what="the stop")
    shell.run("clear; bg")
    shell.wait_for(lambda s: any(row.endswith("zephra X &") for row in s.rows()), what="bg")
    mark = len(shell.output)
    shell.watch(2.0)
    assert PROGRAM_BYTES.search(shell.output[mark:]) is None
    assert shell.cursor[2], "the cursor is shown"
    shell.run("kill %1")
