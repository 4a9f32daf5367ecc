"""The programs of a cross build, run under its emulator, against the build host's programs: each
case gives the same bytes on the terminal and the same exit code on both, and the simulated
console's runs give the same record. Faults of byte order or word size (the packed time word, the
number conversions, the screen memory) show here as a difference.

The clock is the tests' own (libshifted_clock.so, preloaded on both sides): it reaches the 64-bit
time calls of a 32-bit build, which libfaketime does not. Past 2038-01-19 03:14:07 UTC a trigger
fires and a count runs on, with the local time read right.

Environment, as the cross build's CTest gives it: PROGRAM_DIR (the cross build), REFERENCE_DIR
(the native build), EMULATOR (the command that runs the cross build's programs), TIME_T_WIDENED
(1 where the build widened time_t to 64 bits) and TARGET_C_LIBRARY (the target's libc.so.6).
"""

import concurrent.futures
import dataclasses
import datetime
import os
import pathlib
import re
import shlex
import subprocess
import time
from typing import Callable, Optional

import pytest

from terminal import Terminal, assert_end_screen

PROGRAM_DIR = pathlib.Path(os.environ.get("PROGRAM_DIR", ""))
REFERENCE_DIR = pathlib.Path(os.environ.get("REFERENCE_DIR", ""))
EMULATOR = shlex.split(os.environ.get("EMULATOR", ""))


def read_programs():
    """The programs of cmake/programs.txt, each with the folder it is built in."""
    listing = pathlib.Path(__file__).resolve().parents[2] / "cmake" / "programs.txt"
    lines = listing.read_text().splitlines()
    return dict(line.split()[:2] for line in lines if line.strip() and not line.startswith("#"))


PROGRAM_FOLDERS = read_programs()
FOLDERS = {**PROGRAM_FOLDERS, "simulated_run": "tests/cross"}


@dataclasses.dataclass(frozen=True)
class Build:
    folder: pathlib.Path
    emulator: tuple = ()

    def path(self, name):
        path = self.folder / FOLDERS[name] / name
        if not path.exists():
            pytest.fail(f"{path} is not built")
        return str(path)

    def command(self, name, args):
        return [*self.emulator, self.path(name), *args]

    def environment(self, clock_start, zone):
        """The environment of a program whose clock starts at `clock_start` (UTC)."""
        helpers = self.folder / "tests" / "cross"
        start = datetime.datetime.fromisoformat(clock_start).replace(tzinfo=datetime.timezone.utc)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": "xterm", "TZ": zone,
               "SHIFTED_CLOCK_START": str(int(start.timestamp()))}
        if self.emulator and "qemu" in pathlib.Path(self.emulator[0]).name:
            # The guest's preloads, not those of the emulator, which is a build host program.
            preload = f"{helpers}/libshifted_clock.so:{helpers}/libterminal_session.so"
            env["QEMU_SET_ENV"] = f"LD_PRELOAD={preload}"
        else:  # the build host's programs, or another architecture's through its own loader
            env["LD_PRELOAD"] = str(helpers / "libshifted_clock.so")
        return env


CROSS = Build(PROGRAM_DIR, tuple(EMULATOR))
REFERENCE = Build(REFERENCE_DIR)


@dataclasses.dataclass
class Run:
    status: int
    output: bytes  # every byte the terminal was sent
    seconds: float
    terminal: Terminal

    def clock_texts(self):
        """The time lines shown, each once, in order."""
        shown = []
        for text in re.findall(rb"\d\d:\d\d:\d\d", self.output):
            if not shown or shown[-1] != text.decode():
                shown.append(text.decode())
        return shown


def start_in_terminal(build, case, folder):
    stdin = None
    if case.keys is not None:
        keys = folder / "keys"
        keys.write_bytes(case.keys)
        stdin = open(keys, "rb")
    terminal = Terminal(build.command(case.program, case.args),
                        env=build.environment(case.clock, case.zone), stdin=stdin)
    if stdin is not None:
        stdin.close()
    return terminal


def finish(terminal, started):
    status = terminal.finish(timeout=30)
    return Run(status, terminal.output, time.monotonic() - started, terminal)


def run_both(case, tmp_path):
    """Runs the case on the cross build and the reference at the same time; gives both runs."""
    terminals = []
    try:
        with concurrent.futures.ThreadPoolExecutor(2) as pool:
            futures = []
            for name, build in (("cross", CROSS), ("reference", REFERENCE)):
                folder = tmp_path / name
                folder.mkdir()
                started = time.monotonic()
                terminals.append(start_in_terminal(build, case, folder))
                futures.append(pool.submit(finish, terminals[-1], started))
            cross, reference = (future.result() for future in futures)
    finally:
        for terminal in terminals:
            terminal.close()
    return cross, reference


# --- what the cases past 2038 must show, beside the same bytes ---------------------------------


def fires_past_2038(run):
    assert run.status == 1
    assert run.terminal.row(2) == "ERRORLEVEL set to  1"
    assert run.clock_texts() == [f"03:14:{s:02d}" for s in range(5, 11)]
    assert 4.0 < run.seconds < 7.0


def counts_past_2038(run):
    assert run.status == 0
    assert_end_screen(run.terminal)
    # Berlin is an hour ahead of UTC in January.
    assert run.clock_texts() == [f"04:14:{s:02d}" for s in range(5, 10)]
    assert 4.0 < run.seconds < 7.0


@dataclasses.dataclass(frozen=True)
class Case:
    name: str
    program: str
    args: tuple
    status: int  # the exit code
    clock: str = "2026-03-01 03:14:05"  # UTC
    zone: str = "UTC"
    keys: Optional[bytes] = None  # standard input from a file of these bytes; None: the terminal
    check: Optional[Callable] = None  # what the cross build's run must show besides


CASES = [
    Case("zephra's help screen", "zephra", (), 0),
    Case("morvante's help screen", "morvante", (), 0),
    Case("zephra's help screen asked for", "zephra", ("--help",), 0),
    # The second of a trigger is kept halved in the packed word: 59 waits for 58.
    Case("second 59 fires at 58, the second trigger", "zephra", ("23:59:58", "03:14:59"), 2,
         clock="2026-03-01 03:14:57"),
    # 2.5 rounds to 2, so the first never fires; &H3:&HE:&O72 is 03:14:58.
    Case("hexadecimal, octal and a half in the fields", "zephra", ("2.5:14:58", "&H3:&HE:&O72"),
         2, clock="2026-03-01 03:14:57"),
    # The first pass reads x and would fire the second word; the second reads Escape.
    Case("a field beyond 16 bits ends the list", "zephra", ("99999:00:00", "03:14:05"), 0,
         keys=b"x\x1b"),
    Case("Escape ends the wait with the help screen", "zephra", ("03:14:59",), 0,
         keys=b"x\x1b"),
    Case("&HFFFF is -1: the end screen at once", "morvante", ("&HFFFF",), 0),
    Case("&H8000 is -32768: the end screen at once", "morvante", ("&H8000",), 0),
    Case("0.5 rounds to 0: the help screen", "morvante", ("0.5",), 0),
    Case("5E9 is beyond 32 bits: the help screen", "morvante", ("5E9",), 0),
    Case("-2147483648.5 rounds to the lowest count: the end screen", "morvante",
         ("-2147483648.5",), 0),
    Case("2.5 rounds to 2 seconds", "morvante", ("2.5",), 0),
    Case("a trigger past 2038 fires", "zephra", ("03:14:10",), 1, clock="2038-01-19 03:14:05",
         check=fires_past_2038),
    Case("a count past 2038 runs on", "morvante", ("5",), 0, clock="2038-01-19 03:14:05",
         zone="Europe/Berlin", check=counts_past_2038),
]


@pytest.mark.parametrize("case", CASES, ids=[c.name for c in CASES])
def test_the_terminal_gets_the_same_bytes(case, tmp_path):
    cross, reference = run_both(case, tmp_path)
    assert reference.status == case.status
    assert (cross.status, cross.output) == (reference.status, reference.output)
    if case.check is not None:
        case.check(cross)


# The simulated console: hours of waiting in moments, the same record on both.
SIMULATED = [
    ("morvante", 20 * 3600, "40000"),  # a count above 32767, across midnight
    ("zephra", 12 * 3600, "00:00:58"),  # twelve hours, to the last window of a minute
]


@pytest.mark.parametrize("program, start, command_tail", SIMULATED,
                         ids=[" ".join((p, t)) for p, _, t in SIMULATED])
def test_the_simulated_console_gets_the_same_record(program, start, command_tail):
    runs = []
    for build in (CROSS, REFERENCE):
        runs.append(subprocess.run(build.command("simulated_run", [program, str(start),
                                                                   command_tail]),
                                   capture_output=True, timeout=120))
    cross, reference = runs
    assert reference.returncode == 0 and reference.stdout.startswith(b"ending 0, exit code ")
    assert (cross.returncode, cross.stderr) == (0, b"")
    assert cross.stdout == reference.stdout


# --- the time calls the programs import ------------------------------------------------------


def dynamic_symbols(path, defined):
    """The names of the dynamic symbols a file defines (or, with defined False, imports)."""
    listing = subprocess.run(["readelf", "--dyn-syms", "-W", path], capture_output=True,
                             text=True, check=True).stdout
    names = set()
    for line in listing.splitlines():
        fields = line.split()
        if len(fields) >= 8 and fields[0].endswith(":") and (fields[6] == "UND") != defined:
            names.add(fields[7].split("@")[0])
    return names


def wider_twins(name):
    """The names under which the C library offers a function with 64-bit time or offsets."""
    twins = {f"__{name}64", f"__{name}_time64", f"__{name}64_time64"}
    if name.endswith("_r"):
        twins.add(f"__{name[:-2]}64_r")
    return twins


@pytest.mark.skipif(os.environ.get("TIME_T_WIDENED") != "1",
                    reason="time_t has 64 bits on this architecture without _TIME_BITS")
@pytest.mark.parametrize("program", list(PROGRAM_FOLDERS))
def test_a_widened_time_t_calls_only_the_64_bit_time_functions(program):
    imported = dynamic_symbols(CROSS.path(program), defined=False)
    offered = dynamic_symbols(os.environ["TARGET_C_LIBRARY"], defined=True)
    # The clock, local time, and the rest on a timer descriptor.
    assert {"__clock_gettime64", "__localtime64_r", "__timerfd_settime64", "__ppoll64"} <= imported
    narrow = sorted(name for name in imported if wider_twins(name) & offered)
    assert narrow == []
