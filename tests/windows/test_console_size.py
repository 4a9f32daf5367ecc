"""The programs in wine consoles of other sizes than 80 by 25 (wine's console takes the size of its
pseudo-terminal): a larger one is blanked whole, a smaller one shows the top-left part of the
80 by 25 screen with nothing wrapped or scrolled, and one resized while the program waits is
painted again whole at its new size."""

import re

import pytest

from conftest import HERE, helper, program, windows_path
from terminal import HELP_ROWS, panel_screen

ZEPHRA = "ZEPHRA Ver 1.0"
MORVANTE = "MORVANTE Ver 1.0"
CLOCK_TEXT = re.compile(r"\d\d:\d\d:\d\d$")


def shows_panel(t, title, row, column):
    """The console shows exactly what its window shows of the 80 by 25 screen with the panel at
    (row, column): its time line, where it is in sight, a clock text in its place, and nothing
    anywhere else."""
    rows, columns = t.screen.lines, t.screen.columns
    time_text = ""
    if row + 11 <= rows and column <= columns:
        time_text = t.row(row + 11)[column - 1:column + 7]
        if not CLOCK_TEXT.match(time_text):
            return False
    return t.rows() == panel_screen(title, row, column, time_text, rows, columns)


def morvante_places():
    """The fourteen places of morvante's panel, and the first again."""
    return [(n, 1 if n % 2 else 41) for n in range(1, 15)] + [(1, 1)]


def test_a_larger_console_is_blanked_whole_at_the_first_paint_and_after_escape(clocked_console):
    # cmd fills the 120 by 30 console with lines that reach past column 80, then runs zephra.
    t, _ = clocked_console(["cmd", "/c", windows_path(HERE / "earlier_output.bat"), "23:00:00"],
                           "2031-05-04 12:00:05", rows=30, columns=120)
    t.wait_for(lambda t: shows_panel(t, ZEPHRA, 1, 1), timeout=30, what="the panel alone")
    assert b"49 EARLIER" in t.output
    t.type(b"\x1b")
    assert t.finish(timeout=15) == 0
    assert t.rows() == [HELP_ROWS[n] for n in range(1, 21)] + [""] * 10
    assert t.cursor == (21, 1, True)


def test_a_wait_with_neither_input_nor_output_the_console_leaves_the_batchs_lines_in_place(
        clocked_console):
    t, _ = clocked_console(["cmd", "/c", windows_path(HERE / "earlier_output.bat"), "12:00:07",
                            "NUL"], "2031-05-04 12:00:05", rows=30, columns=120)
    t.wait_for(lambda t: any(row.startswith("49 EARLIER") for row in t.rows()), timeout=30,
               what="the batch's last line")
    shown = t.rows()
    assert t.finish(timeout=15) == 1
    assert t.rows() == shown
    lines = [row for row in shown if row]
    first = int(lines[0].split()[0])
    assert lines == [f"{n} EARLIER {'=' * 100}END" for n in range(first, 50)]
    assert len(lines) >= 28
    assert t.cursor[2]


@pytest.mark.parametrize("rows, columns", [(25, 40), (24, 80)])
def test_a_smaller_console_shows_each_place_clipped_and_never_scrolls(clocked_console, rows,
                                                                      columns):
    t, clock = clocked_console([program("morvante"), "3600"], "2031-05-04 12:00:05", rows, columns)
    for place, (row, column) in enumerate(morvante_places()):
        if place > 0:
            clock.shift(60)  # the next minute: the panel moves on
        t.wait_for(lambda t: shows_panel(t, MORVANTE, row, column), timeout=15,
                   what=f"the panel at ({row}, {column})")
        if place == 13:
            # At (14, 41) the time line is on row 25: out of sight of both consoles, and on 80 by
            # 24 it once wrapped and scrolled the console every second.
            t.watch(3)
            assert shows_panel(t, MORVANTE, row, column)
    assert t.process.poll() is None


def test_a_console_resized_while_waiting_is_painted_again_at_its_new_size(clocked_console,
                                                                         tmp_path):
    smaller, larger = tmp_path / "smaller", tmp_path / "larger"
    t, _ = clocked_console([helper("resize_console"), f"10x30@{windows_path(smaller)}",
                            f"25x80@{windows_path(larger)}", "--", program("zephra"),
                            "23:00:00"], "2031-05-04 12:00:05")
    t.wait_for(lambda t: shows_panel(t, ZEPHRA, 1, 1), timeout=30, what="the panel")

    # 10 by 30: the window's part of the panel; the time line on row 12 is out of sight. What
    # wine still shows of its terminal outside the window is never written again.
    smaller.touch()
    expected = panel_screen(ZEPHRA, 1, 1, "", 10, 30)
    t.wait_for(lambda t: t.rows()[:10] == expected, what="the panel cut to 10 by 30")
    outside = t.rows()[10:]
    t.watch(2.5)
    assert t.rows()[:10] == expected
    assert t.rows()[10:] == outside

    # Back to 80 by 25: the whole panel again, its cut lines included, and the clock runs on.
    larger.touch()
    t.wait_for(lambda t: shows_panel(t, ZEPHRA, 1, 1), what="the whole panel again")
    shown = t.row(12)
    t.wait_for(lambda t: t.row(12) != shown, what="the time line to go on")
    assert shows_panel(t, ZEPHRA, 1, 1)
