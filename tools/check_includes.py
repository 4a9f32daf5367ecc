#!/usr/bin/python3
"""Checks who includes which console header.

- The programs' own sources include, of console/, only the headers made for them (the list
  ZM_PROGRAM_HEADERS of console/CMakeLists.txt); their tests (*_test.cc, *_sim.*) may include
  the simulated console's headers (console/sim/) as well.
- A console backend includes no header of another backend.

Each include that breaks a rule is reported as file:line: header; the exit status is 1 if
there is one.
"""

import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = {".h", ".cc"}


def quoted_includes(path, root):
    """("file:line", header) for each #include "..." of path, both relative to root."""
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        match = INCLUDE.match(line)
        if match:
            yield f"{path.relative_to(root)}:{number}", resolve(match.group(1), path, root)


def resolve(name, including, root):
    """The header as a path from root: beside the including file if it is there, else from
    root, as the compiler looks for it."""
    beside = (including.parent / name).resolve()
    found = beside if beside.exists() else (root / name).resolve()
    try:
        return found.relative_to(root).as_posix()
    except ValueError:
        return found.as_posix()


def sources(root, folder):
    return sorted(p for p in (root / folder).rglob("*") if p.suffix in SOURCE_SUFFIXES)


def is_test(path):
    return path.name.endswith("_test.cc") or "_sim." in path.name


def under(header, folder):
    return header.startswith(folder.rstrip("/") + "/")


def program_breaches(root, folders, program_headers, test_headers):
    for folder in folders:
        for path in sources(root, folder):
            for where, header in quoted_includes(path, root):
                if not under(header, "console") or header in program_headers:
                    continue
                if is_test(path) and under(header, test_headers):
                    continue
                yield f"{where}: {header} is no console header for programs"


def backend_breaches(root, backends):
    for backend in backends:
        others = [other for other in backends if other != backend]
        for path in sources(root, backend):
            for where, header in quoted_includes(path, root):
                for other in others:
                    if under(header, other):
                        yield f"{where}: {header} is the backend {other}'s"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=pathlib.Path, required=True)
    parser.add_argument("--programs", nargs="+", required=True, help="the programs' folders")
    parser.add_argument("--program-headers", nargs="+", required=True)
    parser.add_argument("--test-headers", required=True, help="a folder tests may include too")
    parser.add_argument("--backends", nargs="+", required=True, help="the backends' folders")
    arguments = parser.parse_args()
    root = arguments.root.resolve()

    problems = [
        f"{header}: listed for programs, but there is no such file"
        for header in arguments.program_headers
        if not (root / header).is_file()
    ]
    problems += program_breaches(root, arguments.programs, set(arguments.program_headers),
                                 arguments.test_headers)
    problems += backend_breaches(root, arguments.backends)
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
