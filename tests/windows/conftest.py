"""Runs the Windows programs under wine: the programs' folders, wine's environment, and pseudo-
terminals from the end-to-end harness (a real console under wine)."""

import os
import pathlib
import sys

import pytest

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))

from terminal import Terminal  # noqa: E402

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

