"""Batch files run by wine's cmd that branch on the programs' exit codes, against the real clock.

Standard input is an open pipe that never brings a byte, a file or NUL, and standard output a
pipe or a file: there is no console, so the programs write their texts and skip the screen.
"""

import datetime
import os
import shutil
import subprocess
import time

import pytest

from conftest import HERE, ROOT, WINE, program, windows_path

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


def run_batch(env, batch, *arguments, stdin=None, folder=HERE):
    """Runs the batch file beside this file in `folder` and gives its standard output (cmd's own
    exit code is the last ERRORLEVEL). Standard input is `stdin`, or else an open pipe that never
    brings a byte."""
    command = [WINE, "cmd", "/c", windows_path(HERE / batch), *arguments]
    if stdin is not None:
        return subprocess.run(command, stdin=stdin, stdout=subprocess.PIPE, env=env, cwd=folder,
                              timeout=60).stdout
    read_end, write_end = os.pipe()
    try:
        return subprocess.run(command, stdin=read_end, stdout=subprocess.PIPE, env=env,
                              cwd=folder, timeout=60).stdout
    finally:
        os.close(read_end)
        os.close(write_end)


@pytest.mark.parametrize("batch", ["zephra_branch.bat", "zephra_quoted_from_nul.bat"])
@pytest.mark.parametrize("which, triggers, code", [
    ("FIRST", lambda: (near_trigger(), far_trigger()), 1),
    ("SECOND", lambda: (far_trigger(), near_trigger()), 2),
])
def test_the_batch_file_branches_on_the_trigger_that_came(wine_env, batch, which, triggers,
                                                           code):
    # The second batch file quotes the times and takes standard input from NUL, which is no
    # keyboard: the wait goes on as with an input that never brings a byte.
    output = run_batch(wine_env, batch, *triggers())
    assert f"ERRORLEVEL set to  {code}".encode() in output
    assert output.endswith(f"THE {which} TIME CAME\r\n".encode())


def test_a_quoted_time_that_is_the_current_time_fires_at_once(wine_env):
    # Wine takes a second or two to start: the window of ten clock readings from the even
    # second before now must still be open then, so the last seconds of a minute are waited out.
    now = datetime.datetime.now(datetime.timezone.utc)
    if now.second >= 46:
        time.sleep(60.2 - now.second - now.microsecond / 1e6)
        now = datetime.datetime.now(datetime.timezone.utc)
    output = run_batch(wine_env, "zephra_quoted_from_nul.bat", now.strftime("%H:%M:%S"),
                       far_trigger())
    assert output.endswith(b"ERRORLEVEL set to  1THE FIRST TIME CAME\r\n")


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


def test_options_through_a_redirection_and_a_pipe(wine_env, tmp_path):
    # cmd hands the blank before ">" and "|" to the program as part of its command line.
    output = run_batch(wine_env, "options_redirected.bat", folder=tmp_path)
    help_screen = {name: subprocess.run([WINE, program(name)], stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, env=wine_env,
                                        timeout=60).stdout
                   for name in ("zephra", "morvante")}
    assert help_screen["zephra"].startswith(b"ZEPHRA Ver 1.0\r\n\r\n")
    assert help_screen["morvante"].startswith(b"MORVANTE Ver 1.0\r\n\r\n")
    assert (tmp_path / "ZV.TXT").read_bytes() == b"ZEPHRA Ver 1.0\r\n"
    assert (tmp_path / "MV.TXT").read_bytes() == b"MORVANTE Ver 1.0\r\n"
    assert (tmp_path / "ZH.TXT").read_bytes() == help_screen["zephra"]
    assert (tmp_path / "MH.TXT").read_bytes() == help_screen["morvante"]
    assert output == b"ZEPHRA Ver 1.0\r\nMORVANTE Ver 1.0\r\nALL ZERO\r\n"


def test_a_full_pipe_on_standard_output_does_not_hold_up_the_trigger(wine_env):
    # The pipe is full before the program starts, and nobody reads it.
    out_read, out_write = os.pipe()
    in_read, in_write = os.pipe()
    try:
        os.set_blocking(out_write, False)
        with pytest.raises(BlockingIOError):
            while True:
                os.write(out_write, b"x" * 4096)
        os.set_blocking(out_write, True)
        started = time.monotonic()
        done = subprocess.run([WINE, program("zephra"), far_trigger(), near_trigger()],
                              stdin=in_read, stdout=out_write, env=wine_env, timeout=60)
        took = time.monotonic() - started
    finally:
        for end in (out_read, out_write, in_read, in_write):
            os.close(end)
    assert done.returncode == 2
    # The trigger is at most fourteen seconds away (see near_trigger); then at most a second
    # for the output that cannot go out, and wine's start and end.
    assert took < 25, took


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


@pytest.mark.parametrize("expansion", ["/V:ON", "/V:OFF"])
def test_the_sample_batch_file_runs_from_a_folder_with_exclamation_marks(wine_env, tmp_path,
                                                                        expansion):
    # With delayed expansion on, !Day! in the folder's name would read as a variable, and the
    # programs beside the batch file would not be found.
    folder = tmp_path / "Jobs!Day!One"
    folder.mkdir()
    shutil.copy(ROOT / "packaging" / "windows" / "EXAMPLE.BAT", folder)
    for name in ("zephra", "morvante"):
        shutil.copy(program(name), folder)
    read_end, write_end = os.pipe()  # no keyboard: an input that never brings a byte
    try:
        output = subprocess.run([WINE, "cmd", expansion, "/c", windows_path(folder / "EXAMPLE.BAT"),
                                 far_trigger(), near_trigger(), far_trigger()], stdin=read_end,
                                stdout=subprocess.PIPE, env=wine_env, cwd=tmp_path,
                                timeout=60).stdout.replace(b"\0", b"")
    finally:
        os.close(read_end)
        os.close(write_end)
    assert b"must lie beside" not in output
    assert b"ERRORLEVEL set to  2" in output
    assert b"Noon job.\r\n" in output
    assert b"MORVANTE Ver 1.0" in output
