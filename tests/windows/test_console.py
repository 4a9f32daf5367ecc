"""The programs in wine's console, which draws its screen buffer on a pseudo-terminal: read back
through the terminal emulator as a person would see it."""

import datetime
import time

import pytest

from conftest import helper, program, windows_path
from terminal import MAKER_BLOCK, assert_end_screen, assert_help_screen, panel_at


def morvante_panel_at(t, row, column):
    return panel_at(t, "MORVANTE Ver 1.0", row, column)


def zephra_panel_at(t, row, column):
    return panel_at(t, "ZEPHRA Ver 1.0", row, column)

CTRL_C = b"\x03"
ESCAPE = b"\x1b"


def utc_now():
    return datetime.datetime.now(datetime.timezone.utc)


def clock_texts_between(earliest, latest):
    """Every hh:mm:ss the clock can read from `earliest` to `latest`, rounded either way."""
    texts = set()
    moment = earliest.replace(microsecond=0) - datetime.timedelta(seconds=1)
    while moment <= latest + datetime.timedelta(seconds=1):
        texts.add(moment.strftime("%H:%M:%S"))
        moment += datetime.timedelta(seconds=1)
    return texts


def far_trigger():
    return (utc_now() + datetime.timedelta(hours=6)).strftime("%H:%M:%S")


def test_an_empty_command_line_shows_the_help_screen(console):
    t = console("zephra")
    assert t.finish(timeout=30) == 0
    assert_help_screen(t)


# With the console's keyboard a wait for times the clock never shows goes on as any other.
@pytest.mark.parametrize("trigger", [far_trigger, lambda: "5pm", lambda: "25:00:00"])
def test_zephra_shows_the_clock_ignores_ctrl_c_and_ends_on_escape(console, trigger):
    started = utc_now()
    t = console("zephra", trigger())
    t.wait_for(lambda t: zephra_panel_at(t, 1, 1), timeout=30, what="the panel")
    assert t.rows()[2:10] == MAKER_BLOCK[:1] + [""] + MAKER_BLOCK[1:]
    assert t.row(12) in clock_texts_between(started, utc_now())
    assert not t.cursor[2]

    t.type(CTRL_C)
    shown = t.row(12)
    t.wait_for(lambda t: t.row(12) != shown or t.process.poll() is not None,
               what="the clock to go on")
    assert t.process.poll() is None

    t.type(ESCAPE)
    assert t.finish() == 0
    assert_help_screen(t)


def test_morvante_ignores_ctrl_c_and_ends_after_its_count(console):
    t = console("morvante", "3")
    t.wait_for(lambda t: morvante_panel_at(t, 1, 1), timeout=30, what="the panel")
    assert not t.cursor[2]
    t.type(CTRL_C)
    assert t.finish(timeout=15) == 0
    assert_end_screen(t)


# Only a program that reads keys takes the console's input mode: morvante reads none.
@pytest.mark.parametrize("name, argument, mode_kept", [("morvante", "600", True),
                                                       ("zephra", "23:00:00", False)])
def test_only_a_program_that_reads_keys_takes_the_consoles_input_mode(clocked_console, tmp_path,
                                                                      name, argument, mode_kept):
    ready, modes = tmp_path / "ready", tmp_path / "modes"
    t, _ = clocked_console([helper("resize_console"),
                            f"input-mode>{windows_path(modes)}@{windows_path(ready)}", "--",
                            program(name), argument], "2031-05-04 12:00:05")
    title = {"zephra": "ZEPHRA Ver 1.0", "morvante": "MORVANTE Ver 1.0"}[name]
    t.wait_for(lambda t: panel_at(t, title, 1, 1), timeout=30, what="the panel")
    ready.touch()
    deadline = time.monotonic() + 10
    while not modes.exists() or not modes.read_text().strip():
        assert time.monotonic() < deadline, "no input mode read"
        time.sleep(0.05)
    before, waiting = modes.read_text().split()
    assert (waiting == before) == mode_kept, (before, waiting)
    assert t.process.poll() is None
