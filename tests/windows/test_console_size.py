"""The programs in wine consoles of other sizes than 80 by 25 (wine's console takes the size of its
pseudo-terminal): a larger one is blanked whole, a smaller one shows the top-left part of the
80 by 25 screen with nothing wrapped or scrolled, one resized while the program waits (its width
alone, or its window moved down a taller screen buffer) is painted again whole at its new size
and place, and a text written before any clear goes where the console has its cursor."""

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


def shows_panel_cut_to(t, row, column, rows, columns, top):
    """The console's window of rows by columns, from row `top` + 1 of its screen buffer (which wine
    shows on its terminal as it lies in the buffer), shows zephra's panel at (row, column) cut to
    the window, its time line a clock text where it is in sight."""
    window = [line[:columns].rstrip() for line in t.rows()[top:top + rows]]
    time_text = ""
    if row + 11 <= rows and column <= columns:
        time_text = window[row + 10][column - 1:column + 7]
        if not CLOCK_TEXT.match(time_text):
            return False
    return window == panel_screen(ZEPHRA, row, column, time_text, rows, columns)


def outside_the_window(t, rows, top):
    return t.rows()[:top] + t.rows()[top + rows:]


# 20 by 80 five rows down a screen buffer of 25: a window scrolled inside a taller buffer.
@pytest.mark.parametrize("rows, columns, top", [(10, 30, 0), (25, 20, 0), (20, 80, 5)])
def test_a_console_resized_while_waiting_is_painted_again_at_its_new_size(clocked_console,
                                                                         tmp_path, rows, columns,
                                                                         top):
    smaller, larger = tmp_path / "smaller", tmp_path / "larger"
    t, clock = clocked_console([helper("resize_console"),
                                f"{rows}x{columns}+{top}@{windows_path(smaller)}",
                                f"25x80@{windows_path(larger)}", "--", program("zephra"),
                                "23:00:00"], "2031-05-04 12:00:05")
    t.wait_for(lambda t: shows_panel(t, ZEPHRA, 1, 1), timeout=30, what="the panel")

    # The window's part of the panel (on 10 by 30 without the time line on row 12). What wine
    # still shows of its terminal outside the window is never written again.
    smaller.touch()
    t.wait_for(lambda t: shows_panel_cut_to(t, 1, 1, rows, columns, top),
               what=f"the panel cut to {rows} by {columns}")
    outside = outside_the_window(t, rows, top)
    # Two minutes on, the panel drawn anew at (11, 1) is cut to the window too, not wrapped into
    # the rows below it.
    for _ in range(2):
        clock.shift(60)
        t.watch(1.2)
    t.wait_for(lambda t: shows_panel_cut_to(t, 11, 1, rows, columns, top),
               what=f"the panel at (11, 1) cut to {rows} by {columns}")
    t.watch(1.5)
    assert shows_panel_cut_to(t, 11, 1, rows, columns, top)
    assert outside_the_window(t, rows, top) == outside

    # Back to 80 by 25: the whole panel again, its cut lines included, and the clock runs on.
    larger.touch()
    t.wait_for(lambda t: shows_panel(t, ZEPHRA, 11, 1), what="the whole panel again")
    shown = t.row(22)
    t.wait_for(lambda t: t.row(22) != shown, what="the time line to go on")
    assert shows_panel(t, ZEPHRA, 11, 1)


def test_a_text_before_any_clear_is_written_where_the_console_has_its_cursor(clocked_console):
    # cmd fills the 120 by 30 console with lines that reach past column 80, then asks zephra for
    # its version, which no clear comes before.
    t, _ = clocked_console(["cmd", "/c", windows_path(HERE / "earlier_output.bat"), "--version"],
                           "2031-05-04 12:00:05", rows=30, columns=120)
    assert t.finish(timeout=30) == 0
    earlier = [f"{n} EARLIER {'=' * 100}END" for n in range(22, 50)]
    assert t.rows() == earlier + ["ZEPHRA Ver 1.0", ""]
