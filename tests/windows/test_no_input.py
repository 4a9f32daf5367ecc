"""zephra started without a standard input, as a scheduler, a service wrapper or the launcher of
a graphical program may start it: no input is no keyboard, as NUL is, so the wait goes on and
the trigger fires with its number; and with no trigger that can fire, nothing could end it, so it
ends at once as an empty command line does."""

import subprocess
import time

import pytest

from conftest import WINE, helper, program, windows_path


def clock_text(seconds):
    seconds %= 24 * 3600
    return f"{seconds // 3600:02}:{seconds // 60 % 60:02}:{seconds % 60:02}"


def near_trigger():
    """A time a few seconds ahead whose ten-second window lies whole within its minute."""
    moment = int(time.time()) + 4
    if moment % 60 > 50:
        moment += 60 - moment % 60
    return clock_text(moment)


@pytest.mark.parametrize("way", ["null", "invalid", "detached"])
def test_without_standard_input_the_trigger_fires_with_its_number(wine_env, way):
    far = clock_text(int(time.time()) + 6 * 3600)
    started = time.monotonic()
    done = subprocess.run([WINE, helper("start_without_input"), way, program("zephra"), far,
                           near_trigger()], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          env=wine_env, timeout=60)
    assert done.returncode == 2, done.stdout[-200:]
    # Not at once: the near trigger is two seconds away at the least.
    assert time.monotonic() - started > 1.5
    if way != "detached":  # a detached process has no standard output either
        assert done.stdout.replace(b"\0", b"").endswith(b"ERRORLEVEL set to  2")


@pytest.mark.parametrize("word", ["5pm", "25:00:00"])
@pytest.mark.parametrize("way", ["cmd < NUL", "null", "invalid", "detached"])
def test_without_a_keyboard_times_the_clock_never_shows_end_at_once_with_0(wine_env, way, word):
    def run(*words):
        if way == "cmd < NUL":
            command = [WINE, "cmd", "/c", windows_path(program("zephra")), *words, "<", "NUL"]
        else:
            command = [WINE, helper("start_without_input"), way, program("zephra"), *words]
        return subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              env=wine_env, timeout=30)

    help_screen = run()
    done = run(word)
    assert (help_screen.returncode, done.returncode) == (0, 0)
    if way != "detached":  # a detached process has no standard output
        assert help_screen.stdout.startswith(b"ZEPHRA Ver 1.0\r\n\r\n")
        assert done.stdout == help_screen.stdout
