"""Batch files run by wine's cmd that branch on the programs' exit codes, against the real clock.

Standard input is an open pipe that never brings a byte, or a file, and standard output a pipe:
there is no console, so the programs write their texts and skip the screen.
"""

import os
import subprocess
import time

import pytest

from conftest import HERE, WINE, program

DAY = 24 * 3600


def clock_text(seconds):
    seconds %= DAY
    return f"{seconds // 3600:02}:{seconds // 60 % 60:02}:{seconds % 60:02}"


def near_trigger():
    """A time a few seconds ahead whose ten-second window lies whole within its minute."""
    moment = int(time.time()) % DAY + 4
    if moment % 60 > 50:
        moment += 60 - moment % 60
    return clock_text(moment)


def far_trigger():
    return clock_text(int(time.time()) + DAY // 4)


def run_batch(env, batch, *arguments, stdin=None):
    """Runs the batch file and gives its standard output (cmd's own exit code is the last
    ERRORLEVEL). Standard input is `stdin`, or else an open pipe that never brings a byte."""
    command = [WINE, "cmd", "/c", batch, *arguments]
    if stdin is not None:
        return subprocess.run(command, stdin=stdin, stdout=subprocess.PIPE, env=env, cwd=HERE,
                              timeout=60).stdout
    read_end, write_end = os.pipe()
    try:
        return subprocess.run(command, stdin=read_end, stdout=subprocess.PIPE, env=env,
                              cwd=HERE, timeout=60).stdout
    finally:
        os.close(read_end)
        os.close(write_end)


@pytest.mark.parametrize("which, triggers, code", [
    ("FIRST", lambda: (near_trigger(), far_trigger()), 1),
    ("SECOND", lambda: (far_trigger(), near_trigger()), 2),
])
def test_the_batch_file_branches_on_the_trigger_that_came(wine_env, which, triggers, code):
    output = run_batch(wine_env, "zephra_branch.bat", *triggers())
    assert f"ERRORLEVEL set to  {code}".encode() in output
    assert output.endswith(f"THE {which} TIME CAME\r\n".encode())


def test_escape_from_redirected_input_takes_the_lowest_branch(wine_env, tmp_path):
    keys = tmp_path / "keys"
    keys.write_bytes(b"\x1b")
    with open(keys, "rb") as stdin:
        output = run_batch(wine_env, "zephra_branch.bat", far_trigger(), far_trigger(),
                           stdin=stdin)
    assert b"command line (Ex:  ZEPHRA 00:00:00 03:30:10 12:00:05).\r\n\r\n" in output
    assert b"ERRORLEVEL set to" not in output
    assert output.endswith(b"NEITHER TIME CAME\r\n")


def test_the_batch_file_goes_on_after_a_two_second_wait(wine_env):
    started = time.monotonic()
    output = run_batch(wine_env, "morvante_wait.bat")
    # Two steps of the rounded clock text take more than a second of real time.
    assert time.monotonic() - started > 1.0
    assert b"MORVANTE Ver 1.0\r\n\r\nCopyright (c) 1993 Tallowmere Software\r\n" in output
    assert output.endswith(b"THE WAIT IS OVER\r\n")


@pytest.mark.parametrize("name, title", [("zephra", "ZEPHRA Ver 1.0"),
                                         ("morvante", "MORVANTE Ver 1.0")])
def test_help_words_and_version_end_with_0(wine_env, name, title):
    def run(*arguments):
        done = subprocess.run([WINE, program(name), *arguments], stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, env=wine_env, timeout=60)
        return done.returncode, done.stdout

    help_screen = run()
    assert help_screen[0] == 0 and help_screen[1].startswith(title.encode() + b"\r\n")
    assert run("/?") == help_screen
    assert run("--version") == (0, title.encode() + b"\r\n")
