"""ZEPHRA's help screen as a person sees it, and its bytes when standard output is redirected."""

import os
import subprocess

import pytest

from terminal import HELP_ROWS, assert_help_screen, clock_environment

HELP_BYTES = b"".join(
    line.encode() + b"\r\n" * ends
    for line, ends in [
        ("ZEPHRA Ver 1.0", 2),
        ("Copyright (c) 1993 Tallowmere Software", 1),
        ("Tallowmere Software", 1),
        ("1207 Lanternwick Road, Suite 4", 1),
        ("Fennbridge Hollow, XX 00000", 1),
        ("Voice: (555) 555-0142", 1),
        ("Fax:   (555) 555-0143", 1),
        ("BBS:   (555) 555-0144", 2),
        (HELP_ROWS[11], 1),
        (HELP_ROWS[12], 1),
        (HELP_ROWS[13], 1),
        (HELP_ROWS[14], 1),
        (HELP_ROWS[15], 1),
        (HELP_ROWS[16], 2),
        (HELP_ROWS[18], 1),
        (HELP_ROWS[19], 2),
    ]
)


def test_help_screen_from_an_empty_or_blank_command_line(terminal, zephra):
    for argv in ([zephra], [zephra, "   "], [zephra, "", " "]):
        t = terminal(argv)
        assert t.finish() == 0
        assert_help_screen(t)
        assert t.modes_now() == t.modes_before


@pytest.mark.parametrize("term", ["dumb", "emacs"])
def test_a_terminal_that_cannot_place_the_cursor_gets_exactly_the_help_lines(terminal, zephra,
                                                                             term):
    env = clock_environment()
    env["TERM"] = term
    t = terminal([zephra], env=env)
    assert t.finish() == 0
    # The terminal turns each line feed into a carriage return and a line feed.
    assert t.output == HELP_BYTES.replace(b"\n", b"\r\n")


def test_help_screen_clears_what_was_on_the_screen_before(terminal, zephra):
    t = terminal(["sh", "-c", "printf 'old text\\n%.0s' $(seq 30); exec " + zephra])
    assert t.finish() == 0
    assert_help_screen(t)


def test_redirected_output_gets_the_exact_bytes_and_the_screen_is_only_cleared(
        terminal, zephra, tmp_path):
    target = tmp_path / "help.txt"
    with open(target, "wb") as out:
        t = terminal([zephra], stdout=out)
        assert t.finish() == 0
    assert target.read_bytes() == HELP_BYTES
    assert t.rows() == [""] * 25
    assert t.cursor[:2] == (21, 1)
    assert t.modes_now() == t.modes_before


def test_standard_output_through_a_pipe_and_when_it_cannot_be_written(zephra):
    env = clock_environment()
    # A new session has no terminal at all: the pipe gets the texts and nothing else.
    piped = subprocess.run([zephra], env=env, stdout=subprocess.PIPE, stdin=subprocess.DEVNULL,
                           start_new_session=True, timeout=10)
    assert piped.returncode == 0
    assert piped.stdout == HELP_BYTES

    read_end, write_end = os.pipe()
    os.close(read_end)  # every write fails with a broken pipe
    broken = subprocess.run([zephra], env=env, stdout=write_end, start_new_session=True,
                            timeout=10)
    os.close(write_end)
    assert broken.returncode == 0

    with open("/dev/full", "wb") as full:
        assert subprocess.run([zephra], env=env, stdout=full, start_new_session=True,
                              timeout=10).returncode == 0

