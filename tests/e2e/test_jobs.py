"""Both programs as ordinary shell jobs: in the background, under timeout and nohup, in a script.

An interactive bash with job control runs them as a user would. A program in the background
waits as sleep does: it writes nothing to the terminal, reads no keys, leaves the shell's modes
alone, and its status reaches `wait` and the shell's job report. Brought to the foreground, it
paints its whole screen and takes keys.
"""

import re

import pytest

from conftest import program
from terminal import JobShell, SteppedClock, cpu_seconds, panel_screen

START = "2031-05-04 10:00:00"


@pytest.fixture
def shell(tmp_path):
    clock = SteppedClock(tmp_path, START)
    s = JobShell(tmp_path, {name: program(name) for name in ("zephra", "morvante")}, clock)
    s.clock = clock
    yield s
    s.close()


def assert_terminal_as_before(shell):
    shell.run('[ "$modes" = "$(stty -g)" ] && echo modes-kept')
    shell.wait_for_line("modes-kept")
    assert shell.cursor[2], "the cursor is shown"


def test_background_jobs_wait_quietly_and_end_with_their_status(shell):
    shell.run('modes=$(stty -g); set -b; clear')  # -b: a job's end is reported at once
    shell.wait_for(lambda s: s.rows()[1:] == [""] * 24 and s.row(1) == "$", what="a clear screen")
    shell.run("morvante 3 & m=$!; zephra 10:00:04 & z=$!")
    shell.run("echo typed-$((6 * 7)); jobs")
    shell.wait_for_line("typed-42", timeout=2)
    shell.wait_for(lambda s: sum("Running" in row for row in s.rows()) == 2, timeout=2,
                   what="both jobs running")
    shell.wait_for(lambda s: any(re.search(r"Exit 1\s+zephra 10:00:04", r) for r in s.rows()),
                   timeout=8, what="the job report of zephra")
    shell.run('wait $m; echo "m=$?"; wait $z; echo "z=$?"')
    shell.wait_for_line("m=0")
    shell.wait_for_line("z=1")
    assert shell.row(1) == "$ morvante 3 & m=$!; zephra 10:00:04 & z=$!", "the screen kept"
    assert not any("Ver 1.0" in row or "Tallowmere" in row for row in shell.rows())
    assert_terminal_as_before(shell)


def test_typing_ahead_does_not_wake_a_background_job(shell):
    shell.run("zephra 23:00:00 & echo pid=$!; sleep 2")
    shell.wait_for(lambda s: any(r.startswith("pid=") for r in s.rows()), what="the job's pid")
    pid = int(next(r for r in shell.rows() if r.startswith("pid="))[4:])
    shell.type(b"echo typed-ahead\r")  # waits in the terminal's input while sleep runs
    used = cpu_seconds(pid)
    shell.watch(1.2)
    assert cpu_seconds(pid) - used < 0.1, "the background job woke for the shell's input"
    shell.wait_for_line("typed-ahead", timeout=5)
    shell.run("kill %1")


def test_fg_paints_the_panel_and_takes_keys_while_ctrl_z_and_bg_leave_it_quiet(shell):
    shell.run("modes=$(stty -g); zephra X &")
    shell.watch(1.2)
    assert not any("ZEPHRA" in row for row in shell.rows())
    shell.run("fg")
    shell.wait_for(lambda s: s.rows()[:11] == panel_screen("ZEPHRA Ver 1.0", 1, 1, "")[:11],
                   timeout=3, what="the whole panel after fg")
    assert not shell.cursor[2]
    shell.type(b"\x1a")  # Ctrl+Z
    shell.wait_for(lambda s: any("Stopped" in row for row in s.rows()), what="the stop")
    shell.run("bg")
    shell.wait_for(lambda s: any(row.endswith("zephra X &") and row.startswith("[1]")
                                 for row in s.rows()), what="the job going on")
    quiet = shell.rows()
    shell.watch(1.5)
    assert shell.rows() == quiet, "the job in the background wrote on the terminal"
    shell.run("fg")
    shell.wait_for(lambda s: s.row(1) == "ZEPHRA Ver 1.0" and s.row(3).startswith("Copyright"),
                   timeout=3, what="the panel again")
    shell.type(b"\x1b")
    shell.wait_for(lambda s: s.row(19).startswith("command line (Ex:"), what="the help screen")
    shell.run('echo "rc=$?"')
    assert shell.wait_for_line("rc=0") == 22 and shell.row(21) == '$ echo "rc=$?"'
    assert_terminal_as_before(shell)


def test_timeout_in_a_script_ends_the_wait_with_124_and_the_terminal_as_it_was(shell):
    shell.run("modes=$(stty -g); clear")
    shell.run("bash -c 'timeout 2 zephra 23:00:00; echo \"z=$?\"; "
              "timeout 2 morvante 100; echo \"m=$?\"'")
    shell.wait_for_line("z=124", timeout=5)
    shell.wait_for_line("m=124", timeout=5)
    assert not any("Ver 1.0" in row for row in shell.rows())
    assert_terminal_as_before(shell)
    # In the terminal's foreground the panel shows, and the shell goes on below it.
    shell.run("timeout --foreground 2 morvante 100; echo \"f=$?\"")
    shell.wait_for(lambda s: s.row(1) == "MORVANTE Ver 1.0", what="the panel")
    assert shell.wait_for_line("f=124", timeout=5) == 13
    assert_terminal_as_before(shell)


def test_a_background_command_of_a_script_and_nohup_wait_for_their_trigger(shell):
    shell.run("bash -c 'zephra 10:00:02 & wait $!; echo \"script=$?\"'")
    shell.wait_for_line("script=1", timeout=6)
    shell.clock.set("2031-05-04 10:00:00")
    command = 'nohup zephra 10:00:02 2>/dev/null; echo "nohup=$?"'
    shell.run(command)
    # Neither its input nor its output is the terminal: the terminal is left alone, uncleared.
    row = shell.wait_for_line("nohup=1", timeout=6)
    assert shell.row(row - 1) == "$ " + command and shell.row(3) == "script=1"
    with open(shell.child.cwd + "/nohup.out", "rb") as f:
        assert f.read().endswith(b"ERRORLEVEL set to  1")


@pytest.mark.parametrize("name", ["zephra", "morvante"])
def test_a_small_terminal_shows_the_top_left_part_until_the_panel_moves_out(terminal, tmp_path,
                                                                           name):
    clock = SteppedClock(tmp_path, "2031-05-04 10:00:57")
    title = {"zephra": "ZEPHRA Ver 1.0", "morvante": "MORVANTE Ver 1.0"}[name]
    args = {"zephra": ["X"], "morvante": ["1000"]}[name]
    t = terminal([program(name)] + args, env=clock.environment(), rows=12, columns=40)
    t.wait_for(lambda t: t.rows()[:11] == panel_screen(title, 1, 1, "", 12, 40)[:11],
               what="the top-left part of the panel")
    assert re.fullmatch(r"10:00:5\d", t.row(12))
    t.wait_for(lambda t: t.rows() == [""] * 12, timeout=5, what="the panel moved out of sight")
    t.watch(1.0)
    assert t.rows() == [""] * 12 and not t.cursor[2]


def test_a_resize_repaints_the_panel_at_the_new_size(terminal, tmp_path):
    clock = SteppedClock(tmp_path, "2031-05-04 10:00:00")
    t = terminal([program("morvante"), "1000"], env=clock.environment())
    whole = lambda t: t.rows()[:11] == panel_screen("MORVANTE Ver 1.0", 1, 1, "")[:11]
    t.wait_for(whole, what="the panel")
    t.resize(8, 30)
    t.wait_for(lambda t: t.rows() == panel_screen("MORVANTE Ver 1.0", 1, 1, "", 8, 30),
               timeout=1.5, what="the panel's top-left part at 30 by 8")
    t.resize(25, 80)
    t.wait_for(lambda t: whole(t) and t.row(12).count(":") == 2, timeout=1.5,
               what="the whole panel again")
