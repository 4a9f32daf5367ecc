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


__all__ = ["clock_environment", "program"]
