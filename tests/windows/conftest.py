"""Runs the Windows programs under wine: the programs' folders, wine's environment, and pseudo-
terminals from the end-to-end harness (a real console under wine, of the terminal's size)."""

import os
import pathlib
import sys

import pytest

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))

from terminal import SteppedClock, Terminal  # noqa: E402

WINE = os.environ.get("WINE", "wine")
PROGRAM_DIR = pathlib.Path(os.environ.get("PROGRAM_DIR", str(ROOT / "build" / "windows")))
HELPER_DIR = pathlib.Path(os.environ.get("HELPER_DIR", str(PROGRAM_DIR / "tests" / "windows")))
FOLDERS = {"zephra": "trigger_waiter", "morvante": "seconds_waiter"}


def program(name):
    path = PROGRAM_DIR / FOLDERS[name] / f"{name}.exe"
    if not path.exists():
        pytest.fail(f"{path} is not built")
    return str(path)


def helper(name):
    """A helper program of these tests, built with the programs."""
    path = HELPER_DIR / f"{name}.exe"
    if not path.exists():
        pytest.fail(f"{path} is not built")
    return str(path)


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


@pytest.fixture
def wine_env():
    """Wine's environment with both programs on the Windows PATH; the clock is read in UTC."""
    folders = ";".join(windows_path(PROGRAM_DIR / folder) for folder in FOLDERS.values())
    return dict(os.environ, WINEPATH=folders, TZ="UTC", TERM="xterm")


@pytest.fixture
def console(wine_env):
    """Starts a program under wine in a pseudo-terminal, and closes it after the test."""
    opened = []

    def start(name, *arguments):
        t = Terminal([WINE, program(name), *arguments], env=wine_env)
        opened.append(t)
        return t

    yield start
    for t in opened:
        t.close()


@pytest.fixture
def clocked_console(wine_env, tmp_path):
    """Starts a command under wine in a pseudo-terminal of a given size, on a clock that the test
    steps (a SteppedClock, from a start time of the test's choosing); closes it after the test.

    A wait with a timeout ends at an instant on the monotonic clock of wine's server, which runs
    without libfaketime: the programs' monotonic clock is left unfaked, so that the two agree."""
    opened = []

    def start(argv, start_time, rows=25, columns=80):
        clock = SteppedClock(tmp_path, start_time)
        env = dict(wine_env)
        env.update({name: value for name, value in
                    clock.environment(real_elapsed_clock=True).items() if name != "PATH"})
        t = Terminal([WINE, *argv], env=env, rows=rows, columns=columns)
        opened.append(t)
        return t, clock

    yield start
    for t in opened:
        t.close()
