"""Runs ZEPHRA.COM and MORVANTE.COM in DOSBox, headless, from the batch files beside this file,
and the Linux build of the same programs for the texts to compare with."""

import datetime
import os
import pathlib
import re
import shutil
import signal
import subprocess
import sys
import time

import pytest

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))

from faketime_library import faketime_library  # noqa: E402

DOS_DIR = pathlib.Path(os.environ.get("DOS_PROGRAM_DIR", ROOT / "build" / "dos"))
LINUX_DIR = pathlib.Path(os.environ.get("PROGRAM_DIR", ROOT / "build" / "default"))
DOS_PROGRAMS = (
    "ZEPHRA.COM", "MORVANTE.COM", "PUTESC.COM", "SCRDUMP.COM", "MEMHOLE.COM", "TICKSET.COM")
RUN_LIMIT = 90  # seconds for one DOSBox run; the longest test waits about 26
TIME_LINE = re.compile(rb"\d\d:\d\d:\d\d")


class DosRun:
    def __init__(self, folder, seconds):
        self.folder = folder
        self.seconds = seconds

    def file(self, name):
        path = self.folder / name
        assert path.exists(), f"{name} was not written; DOSBox log:\n{self.log()}"
        return path.read_bytes()

    def result(self):
        """The branches the batch file took, one line each."""
        return [line.strip() for line in self.file("RESULT.TXT").decode().splitlines()]

    def log(self):
        return (self.folder / "dosbox.log").read_text(errors="replace")


def dos_session(folder, batch, args=(), start=None, cycles="auto"):
    """Runs one batch file in a fresh DOSBox with folder as drive C:: one beside this file, or
    else one the test wrote into folder. With start ('YYYY-MM-DD hh:mm:ss'), DOSBox's clock
    starts there instead of at the host's local time."""
    for name in DOS_PROGRAMS:
        source = DOS_DIR / name
        if not source.exists():
            pytest.fail(f"{source} is not built")
        shutil.copy(source, folder / name)
    if (HERE / batch).exists():
        shutil.copy(HERE / batch, folder / batch)
    template = (HERE / "dosbox.conf.in").read_text()
    config = folder / "dosbox.conf"
    config.write_text(
        template.replace("@FOLDER@", str(folder))
        .replace("@BATCH@", " ".join((batch,) + tuple(args)))
        .replace("@CYCLES@", cycles)
    )
    argv = ["dosbox", "-conf", str(config)]
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    if start is not None:
        # The library itself rather than the faketime wrapper, whose semaphores outlive a run
        # that is killed and then clash with a later one of the same process number.
        env["LD_PRELOAD"] = faketime_library("libfaketimeMT.so.1")
        env["FAKETIME"] = "@" + start
        env["FAKETIME_DONT_FAKE_MONOTONIC"] = "1"
    began = time.monotonic()
    with open(folder / "dosbox.log", "wb") as log:
        process = subprocess.Popen(argv, cwd=folder, env=env, stdin=subprocess.DEVNULL,
                                   stdout=log, stderr=subprocess.STDOUT,
                                   start_new_session=True)
        try:
            process.wait(timeout=RUN_LIMIT)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
            pytest.fail(f"DOSBox still ran {batch} {' '.join(args)} after {RUN_LIMIT} s")
    return DosRun(folder, time.monotonic() - began)


@pytest.fixture
def dos(tmp_path):
    return lambda batch, *args, **kwargs: dos_session(tmp_path, batch, args, **kwargs)


def linux_output(name, args=(), keys=b""):
    """What the Linux build writes to standard output with these arguments. Standard input is a
    pipe that holds keys and stays open until the program ends; there is no terminal."""
    sub = {"zephra": "trigger_waiter", "morvante": "seconds_waiter"}[name]
    path = LINUX_DIR / sub / name
    if not path.exists():
        pytest.fail(f"{path} is not built")
    read_end, write_end = os.pipe()
    os.write(write_end, keys)
    try:
        process = subprocess.Popen([str(path), *args], stdin=read_end, stdout=subprocess.PIPE,
                                   start_new_session=True)
        os.close(read_end)
        try:
            output, _ = process.communicate(timeout=30)
        except subprocess.TimeoutExpired:
            process.kill()
            pytest.fail(f"{name} {' '.join(args)} did not end")
    finally:
        os.close(write_end)
    return output


def with_time_lines_merged(output):
    """The output with each run of time lines written while waiting turned into one mark, so
    that runs with different numbers of passes compare equal."""
    return re.sub(rb"(?:<time>)+", b"<time>", TIME_LINE.sub(b"<time>", output))


def quiet_time(latest_second):
    """The local time now, after waiting into the next minute when its second is past
    latest_second: the triggers built from it then keep their windows inside one minute."""
    now = datetime.datetime.now()
    if now.second > latest_second:
        time.sleep(60.3 - now.second - now.microsecond / 1e6)
        now = datetime.datetime.now()
    return now


def clock_text(moment):
    return moment.strftime("%H:%M:%S")
