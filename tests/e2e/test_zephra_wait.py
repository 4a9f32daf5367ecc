"""ZEPHRA waiting in a real terminal with a controlled clock."""

import os
import subprocess
import time

import pytest

from terminal import assert_help_screen, clock_environment
from terminal import panel_at as terminal_panel_at

PANEL_TITLE = "ZEPHRA Ver 1.0"


def panel_at(t, row, column):
    return terminal_panel_at(t, PANEL_TITLE, row, column)


def test_fires_at_the_even_second_after_moving_the_panel_when_the_minute_turns(
        terminal, zephra):
    t = terminal([zephra, "12:00:05"], env=clock_environment("2031-05-04 11:59:58"))
    t.wait_for(lambda t: panel_at(t, 1, 1), what="the panel at row 1, column 1")
    assert t.row(3) == "Copyright (c) 1993 Tallowmere Software"
    assert t.row(12).startswith("11:59:5")
    assert not t.cursor[2]
    t.wait_for(lambda t: panel_at(t, 6, 41), what="the panel at row 6, column 41")
    assert t.row(1) == ""
    t.wait_for(lambda t: t.row(17)[40:] == "12:00:04" or t.process.poll() is not None,
               what="the time line at 12:00:04")
    assert t.finish() == 1
    assert t.row(2) == "ERRORLEVEL set to  1"
    assert [r for n, r in enumerate(t.rows(), 1) if n != 2] == [""] * 24
    assert t.cursor == (3, 1, True)
    assert t.modes_now() == t.modes_before


def test_escape_ends_with_the_help_screen_but_arrows_and_ctrl_c_do_not(terminal, zephra):
    t = terminal([zephra, "X"], env=clock_environment("2031-05-04 10:00:00"))
    t.wait_for(lambda t: panel_at(t, 1, 1), what="the panel")
    for key in (b"\x1b[A", b"\x03", b"\x1bOP", b"\x1a", b"\x1c", b"stray"):
        t.type(key)
        time.sleep(0.3)
        assert t.process.poll() is None, key
        assert panel_at(t, 1, 1)
    assert "stray" not in "\n".join(t.rows())  # typed keys are not echoed
    t.type(b"\x1b")
    assert t.finish() == 0
    assert t.row(1) == "ZEPHRA Ver 1.0"
    assert t.row(19).startswith("command line (Ex:")
    assert t.cursor == (21, 1, True)
    assert t.modes_now() == t.modes_before


def test_a_script_branches_on_which_trigger_came(terminal, zephra):
    script = (f'"{zephra}" 09:00:00 12:00:02; code=$?; '
              'case $code in 1) echo "branch nine";; 2) echo "branch noon";; '
              '*) echo "branch other $code";; esac')
    t = terminal(["sh", "-c", script], env=clock_environment("2031-05-04 12:00:00"))
    assert t.finish(timeout=15) == 0
    assert "branch noon" in t.rows()


def test_the_null_device_is_no_keyboard_while_an_empty_file_ends_at_once(zephra, tmp_path):
    empty = tmp_path / "empty"
    empty.write_bytes(b"")
    endings = {}
    for name, path in (("null device", os.devnull), ("empty file", empty)):
        with open(path, "rb") as stdin:
            started = time.monotonic()
            run = subprocess.run([zephra, "12:00:02"], stdin=stdin, stdout=subprocess.PIPE,
                                 env=clock_environment("2031-05-04 12:00:01"),
                                 start_new_session=True, timeout=10)
        endings[name] = (run.returncode, time.monotonic() - started, run.stdout)
    code, waited, output = endings["null device"]
    assert code == 1 and waited > 0.3, "the null device ended the wait instead of the trigger"
    assert output.endswith(b"ERRORLEVEL set to  1")
    assert endings["empty file"][0] == 0 and endings["empty file"][2] == b""


def test_a_trigger_past_127_ends_with_its_own_number(zephra):
    # 199 triggers that do not fire at noon, then the 200th, which does.
    run = subprocess.run([zephra] + ["01:00:00"] * 199 + ["12:00:02"], stdin=subprocess.DEVNULL,
                         stdout=subprocess.PIPE, env=clock_environment("2031-05-04 12:00:01"),
                         start_new_session=True, timeout=10)
    assert run.returncode == 200
    assert run.stdout.endswith(b"ERRORLEVEL set to  200")


# Times the clock never shows: nothing could end a wait for them but Escape.
@pytest.mark.parametrize("word", ["5pm", "25:00:00"])
def test_a_list_that_cannot_fire_ends_at_once_without_a_keyboard_and_waits_with_one(
        terminal, zephra, word):
    env = clock_environment("2031-05-04 16:59:58")
    help_screen = subprocess.run([zephra], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                 env=env, start_new_session=True, timeout=10).stdout
    started = time.monotonic()
    alone = subprocess.run([zephra, word], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                           env=env, start_new_session=True, timeout=10)
    assert (alone.returncode, alone.stdout) == (0, help_screen)
    assert time.monotonic() - started < 2.0
    with open(os.devnull, "rb") as null:
        at_a_shell = terminal([zephra, word], stdin=null, env=env)
        assert at_a_shell.finish(timeout=2.0) == 0
    assert_help_screen(at_a_shell)

    keyboard = terminal([zephra, word], env=env)
    keyboard.wait_for(lambda t: panel_at(t, 1, 1), what="the panel")
    time.sleep(3.0)  # past 17:00:00, which 5pm is not
    assert keyboard.process.poll() is None, "the wait ended without Escape"
    keyboard.type(b"\x1b")
    assert keyboard.finish() == 0
    assert_help_screen(keyboard)
