"""The usual options of both programs: the help words show the help screen, --version writes the
title line, and every other command line is read as it always was."""

import subprocess

import pytest

from conftest import program
from terminal import clock_environment

TITLES = {"zephra": "ZEPHRA Ver 1.0", "morvante": "MORVANTE Ver 1.0"}
HELP_WORDS = ["--help", "-h", "-?", "/?"]


@pytest.fixture(params=sorted(TITLES))
def name(request):
    return request.param


def test_a_help_word_shows_the_help_screen_of_an_empty_command_line(terminal, name):
    plain = terminal([program(name)])
    assert plain.finish() == 0
    assert plain.row(1) == TITLES[name]
    for word in HELP_WORDS:
        t = terminal([program(name), word])
        assert t.finish() == 0, word
        assert t.output == plain.output, word
        assert (t.rows(), t.cursor) == (plain.rows(), plain.cursor), word


def test_version_writes_the_title_line_through_a_pipe(name):
    run = subprocess.run([program(name), "--version"], stdin=subprocess.DEVNULL,
                         capture_output=True, env=clock_environment(), timeout=10)
    assert (run.returncode, run.stdout, run.stderr) == (0, TITLES[name].encode() + b"\n", b"")


def test_version_in_a_terminal_leaves_the_screen_and_the_modes_alone(terminal, name):
    t = terminal([program(name), "--version"])
    assert t.finish() == 0
    assert t.output == TITLES[name].encode() + b"\r\n"  # the terminal turns a line feed into both
    assert t.modes_now() == t.modes_before


@pytest.mark.parametrize("word", ["-x", "--helpme", "--version 12:00:00", "-H12:00:00"])
def test_zephra_waits_for_a_word_that_is_no_option(terminal, word):
    t = terminal([program("zephra"), word], env=clock_environment("2031-05-04 10:00:00"))
    t.wait_for(lambda t: t.row(1) == TITLES["zephra"] and t.row(12).startswith("10:00:0"),
               what="the panel")
    assert t.process.poll() is None
    t.type(b"\x1b")
    assert t.finish() == 0
    assert t.row(19).startswith("command line (Ex:")
