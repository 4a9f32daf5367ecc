"""Where libfaketime is: Debian's faketime package puts it in the multiarch folder of the machine
(/usr/lib/<multiarch>/faketime/), which differs between architectures."""

import functools
import glob
import os
import subprocess

import pytest


def _multiarch():
    """The machine's multiarch triplet, or None when neither dpkg nor gcc can name it."""
    for command in (["dpkg-architecture", "-qDEB_HOST_MULTIARCH"], ["gcc", "-print-multiarch"]):
        try:
            answer = subprocess.run(command, capture_output=True, text=True, timeout=10)
        except (OSError, subprocess.SubprocessError):
            continue
        if answer.returncode == 0 and answer.stdout.strip():
            return answer.stdout.strip()
    return None


@functools.cache
def faketime_library(name="libfaketime.so.1"):
    """The path of the library `name` (libfaketime.so.1 or libfaketimeMT.so.1); fails the test
    with what to install when it is nowhere to be found."""
    triplet = _multiarch()
    candidates = [f"/usr/lib/{triplet}/faketime/{name}"] if triplet else []
    candidates += sorted(glob.glob(f"/usr/lib/*/faketime/{name}"))
    candidates.append(f"/usr/lib/faketime/{name}")
    for path in candidates:
        if os.path.isfile(path):
            return path
    pytest.fail(f"{name} not found (looked in {', '.join(dict.fromkeys(candidates))}): "
                "install Debian's faketime package", pytrace=False)
