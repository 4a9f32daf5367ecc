"""The include check on a small tree of its own: which includes it lets pass, and how it names
those it does not."""

import pathlib
import subprocess
import sys

import pytest

CHECK = pathlib.Path(__file__).with_name("check_includes.py")
TREE = [
    "console/console.h",
    "console/platform.h",
    "console/sim/simulated_console.h",
    "console/posix/terminal.h",
    "console/windows/console.h",
]


def run_check(root, file, include, program_headers=("console/console.h",)):
    for header in TREE:
        (root / header).parent.mkdir(parents=True, exist_ok=True)
        (root / header).write_text("#pragma once\n")
    (root / "trigger_waiter").mkdir(exist_ok=True)
    (root / file).write_text(f'#include <string>\n#include "{include}"\n')
    result = subprocess.run(
        [sys.executable, CHECK, "--root", root,
         "--programs", "trigger_waiter", "--program-headers", *program_headers,
         "--test-headers", "console/sim", "--backends", "console/posix", "console/windows"],
        capture_output=True, text=True, check=False)
    return result.returncode, result.stderr


@pytest.mark.parametrize("file, include, report", [
    ("trigger_waiter/wait_loop.cc", "console/console.h", ""),
    ("trigger_waiter/wait_loop.cc", "console/platform.h",
     "trigger_waiter/wait_loop.cc:2: console/platform.h is no console header for programs"),
    ("trigger_waiter/wait_loop.cc", "../console/platform.h",
     "trigger_waiter/wait_loop.cc:2: console/platform.h is no console header for programs"),
    ("trigger_waiter/wait_loop.h", "console/posix/terminal.h",
     "trigger_waiter/wait_loop.h:2: console/posix/terminal.h is no console header for programs"),
    ("trigger_waiter/wait_loop.cc", "console/sim/simulated_console.h",
     "trigger_waiter/wait_loop.cc:2: console/sim/simulated_console.h is no console header for "
     "programs"),
    ("trigger_waiter/wait_loop_test.cc", "console/sim/simulated_console.h", ""),
    ("trigger_waiter/zephra_sim.h", "console/sim/simulated_console.h", ""),
    ("trigger_waiter/wait_loop_test.cc", "console/platform.h",
     "trigger_waiter/wait_loop_test.cc:2: console/platform.h is no console header for programs"),
    ("console/posix/screen.cc", "console/platform.h", ""),
    ("console/posix/screen.cc", "console/posix/terminal.h", ""),
    ("console/posix/screen.cc", "console/windows/console.h",
     "console/posix/screen.cc:2: console/windows/console.h is the backend console/windows's"),
    ("console/windows/screen.cc", "../posix/terminal.h",
     "console/windows/screen.cc:2: console/posix/terminal.h is the backend console/posix's"),
])
def test_each_include_is_let_pass_or_named(tmp_path, file, include, report):
    status, stderr = run_check(tmp_path, file, include)
    assert (status, stderr.strip()) == (1 if report else 0, report)


def test_a_program_header_that_is_gone_is_named(tmp_path):
    status, stderr = run_check(tmp_path, "trigger_waiter/wait_loop.cc", "console/console.h",
                               program_headers=("console/console.h", "console/gone.h"))
    assert (status, stderr.strip()) == (
        1, "console/gone.h: listed for programs, but there is no such file")
