"""MORVANTE counting down in a real terminal with a controlled clock."""

import time

from terminal import MAKER_BLOCK, assert_end_screen, clock_environment
from terminal import panel_at as terminal_panel_at

TITLE = "MORVANTE Ver 1.0"


def panel_at(t, row, column):
    return terminal_panel_at(t, TITLE, row, column)


def test_counts_down_with_the_panel_then_shows_the_end_screen_and_ignores_keys(
        terminal, morvante):
    t = terminal([morvante, "3"], env=clock_environment("2031-05-04 10:20:30"))
    t.wait_for(lambda t: panel_at(t, 1, 1), what="the panel at row 1, column 1")
    assert t.row(3) == MAKER_BLOCK[0]
    assert not t.cursor[2]
    for key in (b"\x1b", b"\x03", b"\x1c", b"q"):
        t.type(key)
    time.sleep(0.3)
    assert t.process.poll() is None
    assert t.finish(timeout=10) == 0
    assert_end_screen(t)
    assert t.modes_now() == t.modes_before


def test_a_wait_across_midnight_ends_when_the_count_has_run_out(terminal, morvante):
    began = time.monotonic()
    t = terminal([morvante, "5"], env=clock_environment("2031-05-04 23:59:58"))
    t.wait_for(lambda t: panel_at(t, 1, 1), what="the panel")
    # The minute turns at midnight: the panel moves on before the end.
    t.wait_for(lambda t: panel_at(t, 2, 41) or t.process.poll() is not None,
               what="the panel at row 2, column 41")
    assert t.finish(timeout=10) == 0
    # The start reading is whole seconds: a count of 5 ends 4 to 5 seconds after the start.
    assert 3.5 < time.monotonic() - began < 6.5
    assert_end_screen(t)


def test_no_count_shows_the_help_screen(terminal, morvante):
    for argv in ([morvante], [morvante, "ABC"], [morvante, "0.4"]):
        t = terminal(argv, env=clock_environment("2031-05-04 10:00:00"))
        assert t.finish() == 0, argv
        assert t.row(1) == TITLE
        assert t.rows()[2:9] == MAKER_BLOCK
        assert t.row(12).startswith("MORVANTE sits in a loop")
        assert t.row(16) == "(Ex:  MORVANTE 30  - will kill 30 seconds!)."
        assert t.cursor == (22, 1, True)


def test_a_script_goes_on_after_the_wait(terminal, morvante):
    t = terminal(["sh", "-c", f'"{morvante}" 1 && echo "after the wait"'],
                 env=clock_environment("2031-05-04 10:00:00"))
    assert t.finish(timeout=10) == 0
    assert "after the wait" in t.rows()
