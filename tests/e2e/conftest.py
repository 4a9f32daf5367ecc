import os
import pathlib

import pytest

from terminal import Terminal, clock_environment

ROOT = pathlib.Path(__file__).resolve().parents[2]


def program(name):
    folder = os.environ.get("PROGRAM_DIR", str(ROOT / "build" / "default"))
    sub = {"zephra": "trigger_waiter", "morvante": "seconds_waiter"}[name]
    path = pathlib.Path(folder) / sub / name
    if not path.exists():
        pytest.fail(f"{path} is not built")
    return str(path)


def rests_on_the_timer():
    """Whether the programs under test rest on the timer descriptor, which alone passes over the
    readings of a wait nobody sees: not the portable build (PORTABLE_POSIX), nor one without
    timerfd, as its CMakeCache.txt says; a folder without one is taken for the default build."""
    folder = pathlib.Path(os.environ.get("PROGRAM_DIR", str(ROOT / "build" / "default")))
    cache = folder / "CMakeCache.txt"
    if not cache.exists():
        return True
    entries = cache.read_text().splitlines()
    return "PORTABLE_POSIX:BOOL=ON" not in entries and "HAVE_TIMERFD:INTERNAL=1" in entries


@pytest.fixture
def terminal():
    """Starts programs in pseudo-terminals and closes them after the test."""
    opened = []

    def start(argv, **kwargs):
        t = Terminal(argv, **kwargs)
        opened.append(t)
        return t

    yield start
    for t in opened:
        t.close()


@pytest.fixture
def zephra():
    return program("zephra")


@pytest.fixture
def morvante():
    return program("morvante")


__all__ = ["clock_environment", "program", "rests_on_the_timer"]
