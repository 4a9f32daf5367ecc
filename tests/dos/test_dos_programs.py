"""ZEPHRA.COM and MORVANTE.COM in DOSBox, called from batch files that branch on ERRORLEVEL."""

import datetime

import pytest

from conftest import TIME_LINE, clock_text, linux_output, quiet_time, with_time_lines_merged

SECOND = datetime.timedelta(seconds=1)
HOUR = datetime.timedelta(hours=1)


def test_help_screens_end_with_errorlevel_0_and_match_the_linux_build(dos):
    run = dos("HELPSCR.BAT")
    assert run.result() == ["ZEPHRA ZERO", "MORVANTE ZERO"]
    assert run.file("ZHELP.TXT") == linux_output("zephra")
    assert run.file("MHELP.TXT") == linux_output("morvante")


def test_near_trigger_in_a_list_of_three_sets_its_number(dos):
    now = quiet_time(40)
    words = (clock_text(now - HOUR), clock_text(now + 6 * SECOND), clock_text(now + 2 * HOUR))
    run = dos("TRIGGER.BAT", *words)
    assert run.result() == ["SECOND"]
    # The same list on Linux with its second word at the current time fires at once.
    now = quiet_time(50)
    reference = linux_output("zephra", [clock_text(now - HOUR), clock_text(now),
                                        clock_text(now + 2 * HOUR)])
    assert reference.endswith(b"ERRORLEVEL set to  2")
    assert with_time_lines_merged(run.file("FIRED.TXT")) == with_time_lines_merged(reference)


def test_word_without_colon_ends_the_list(dos):
    # Were the list to go on past the word, the nearer third trigger would fire first.
    now = quiet_time(36)
    run = dos("TRIGGER.BAT", clock_text(now + 12 * SECOND), "SOON", clock_text(now + 6 * SECOND))
    assert run.result() == ["FIRST"]


def test_trigger_just_after_midnight_fires(dos):
    # DOSBox's clock reads hour 24 after midnight; the programs take it back to hour 0.
    run = dos("TRIGGER.BAT", "23:00:00", "00:00:02", "22:00:00", start="2024-05-06 23:59:56")
    assert run.result() == ["SECOND"]


def test_escape_in_the_keyboard_buffer_ends_the_wait_with_errorlevel_0(dos):
    # Without the Escape the trigger would fire and end with ERRORLEVEL 1.
    now = quiet_time(40)
    run = dos("ESCAPE.BAT", clock_text(now + 8 * SECOND))
    assert run.result() == ["ZERO"]
    reference = linux_output("zephra", [clock_text(now + HOUR)], keys=b"\x1b")
    assert with_time_lines_merged(run.file("ESCAPE.TXT")) == with_time_lines_merged(reference)


def test_two_seconds_then_errorlevel_0_and_the_end_screen(dos):
    quiet_time(50)
    run = dos("SECONDS.BAT", "2")
    assert run.result() == ["ZERO"]
    output = run.file("END.TXT")
    assert with_time_lines_merged(output) == with_time_lines_merged(linux_output("morvante", ["2"]))
    # The time lines written while it waited span the two seconds on the DOS clock, one pass for
    # each clock reading: it rests until the clock text can next change.
    seconds = [int(t[0:2]) * 3600 + int(t[3:5]) * 60 + int(t[6:8])
               for t in TIME_LINE.findall(output)]
    assert seconds == list(range(seconds[0], seconds[0] + len(seconds)))
    assert 1 <= seconds[-1] - seconds[0] <= 2
    print(f"MORVANTE 2: DOSBox ran {run.seconds:.1f} s")


def test_negative_count_ends_at_once_with_the_end_screen(dos):
    run = dos("SECONDS.BAT", "-5")
    assert run.result() == ["ZERO"]
    # No panel and no time line: it ended before its first pass of waiting.
    assert run.file("END.TXT") == linux_output("morvante", ["-5"])
    print(f"MORVANTE -5: DOSBox ran {run.seconds:.1f} s")


def screen_rows(dump):
    """The 25 rows of an 80-column text screen dump, as characters and attributes."""
    assert len(dump) == 4000
    rows = [dump[i * 160:(i + 1) * 160] for i in range(25)]
    return [row[0::2] for row in rows], [row[1::2] for row in rows]


def test_clock_panel_on_the_screen(dos):
    run = dos("PANEL.BAT", "03:33:33", start="2024-05-06 10:20:30")
    assert run.result() == ["ZERO"]
    texts, attributes = screen_rows(run.file("SCREEN.BIN"))
    # Title, maker block and time line as the help screen shows them, at the first place of
    # the cycle: row 1, column 1.
    help_lines = linux_output("zephra").split(b"\r\n")
    title, maker = help_lines[0], help_lines[2:9]
    expected = {1: title, 3: maker[0]}
    expected.update({5 + i: line for i, line in enumerate(maker[1:])})
    for row in range(1, 26):
        text = texts[row - 1]
        if row == 12:
            assert TIME_LINE.fullmatch(text[:8]), text
            assert b"10:20:30" <= text[:8] <= b"10:20:45"
            assert text[8:].strip() == b""
        else:
            assert text.rstrip() == expected.get(row, b""), f"row {row}: {text!r}"
    assert set(b"".join(attributes)) == {0x07}


def test_help_words_and_version_end_with_errorlevel_0(dos):
    run = dos("OPTIONS.BAT")
    assert run.result() == ["DONE"]
    assert run.file("ZHELP.TXT") == linux_output("zephra")
    assert run.file("MHELP.TXT") == linux_output("morvante")
    assert run.file("ZVER.TXT") == b"ZEPHRA Ver 1.0\r\n"
    assert run.file("MVER.TXT") == b"MORVANTE Ver 1.0\r\n"


def test_nul_as_input_is_no_keyboard_and_the_wait_rests_as_with_one(dos):
    # NUL is no keyboard: the wait goes on to its trigger, writing as much as with the keyboard,
    # one time line for each clock reading. Each wait is about six seconds long.
    now = quiet_time(36)
    run = dos("NULINPUT.BAT", clock_text(now + 6 * SECOND), clock_text(now + 12 * SECOND))
    assert run.result() == ["NULIN ONE", "KEYBOARD ONE"]
    with_nul, with_keyboard = run.file("NULIN.TXT"), run.file("KEYIN.TXT")
    for output in (with_nul, with_keyboard):
        assert output.endswith(b"ERRORLEVEL set to  1")
        seconds = [int(t[6:8]) for t in TIME_LINE.findall(output)]
        assert seconds == list(range(seconds[0], seconds[0] + len(seconds))), output
    assert len(with_nul) <= len(with_keyboard) + 2 * len(b"00:00:00")


# Times the clock never shows (5pm is no time at all): with NUL as input nothing could end the
# wait, and ZEPHRA ends at once as with an empty command line; at the keyboard it waits for
# Escape, and the next wait, for a near time, still fires.
@pytest.mark.parametrize("word", ["5pm", "25:00:00"])
def test_times_the_clock_never_shows_end_at_once_from_nul_and_wait_at_the_keyboard(dos, word):
    now = quiet_time(40)
    run = dos("NULINPUT.BAT", word, clock_text(now + 6 * SECOND))
    assert run.result() == ["NULIN ZERO", "KEYBOARD ONE"]
    assert run.file("NULIN.TXT") == linux_output("zephra")
    escaped = dos("ESCAPE.BAT", word)
    assert escaped.result() == ["ZERO"]
    # The panel and its time line, then the help screen: it waited until it read the Escape.
    reference = linux_output("zephra", [clock_text(now + HOUR)], keys=b"\x1b")
    assert TIME_LINE.search(escaped.file("ESCAPE.TXT"))
    assert with_time_lines_merged(escaped.file("ESCAPE.TXT")) == with_time_lines_merged(reference)


def test_a_list_of_25_times_written_short_fits_the_command_line_and_its_last_fires(dos, tmp_path):
    # Fourteen times written hh:mm:ss fill the 126 characters of a DOS command line; written
    # short (7:1 is 07:01:00, 8:0:0 is 08:00:00) twenty-five fit. The 24 before the last have
    # passed, so the last fires with its number.
    words = [f"7:{minute}" for minute in range(1, 25)] + ["8:0:0"]
    command_tail = " " + " ".join(words)
    assert len(command_tail) <= 126
    batch = ["@ECHO OFF", f"ZEPHRA{command_tail} > FIRED.TXT", "IF ERRORLEVEL 26 GOTO OTHER",
             "IF ERRORLEVEL 25 GOTO LAST", ":OTHER", "ECHO OTHER> RESULT.TXT", "GOTO END", ":LAST",
             "ECHO LAST> RESULT.TXT", ":END"]
    (tmp_path / "SHORT.BAT").write_bytes("\r\n".join(batch + [""]).encode())
    run = dos("SHORT.BAT", start="2024-05-06 07:59:54")
    assert run.result() == ["LAST"]
    assert run.file("FIRED.TXT").endswith(b"ERRORLEVEL set to  25")
