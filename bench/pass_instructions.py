#!/usr/bin/python3
"""Instructions a pass of each program runs where its output is seen, counted by callgrind.

    python3 bench/pass_instructions.py [build folder ...]      (default: build/default)

Each program, and the bench's display floor where a build folder has it, waits twice under
`valgrind --tool=callgrind`, once about 5 seconds and once about 65 (a minute more, with its
minute's paint), on a pseudo-terminal it draws on and with its output to a file; both waits end by themselves (zephra's trigger, morvante's count), so that callgrind
writes its counts at a normal end. The passes are the time lines written; a pass costs the
difference of the two runs' instructions over the difference of their passes, so that the start
and the end drop out. Given several build folders (the programs before and after a change), it
prints each beside the others. All the runs go side by side; needs valgrind, and takes about
three minutes.
"""

import datetime
import os
import pty
import re
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

TIME_TEXT = re.compile(rb"\d\d:\d\d:\d\d")
SHORT, LONG = 5, 65


def program(build, name):
    sub = {"zephra": "trigger_waiter", "morvante": "seconds_waiter", "display_floor": "bench"}[name]
    direct = os.path.join(build, name)  # a folder that holds the programs themselves
    return direct if os.path.exists(direct) else os.path.join(build, sub, name)


def _take_terminal():
    import fcntl
    import struct
    import termios
    fcntl.ioctl(2, termios.TIOCSCTTY, 0)
    fcntl.ioctl(2, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))


def argv_for(name, path, seconds, on_terminal):
    if name == "display_floor":
        return [path, str(seconds)] + (["--terminal"] if on_terminal else [])
    if name == "zephra":
        # A trigger at an even second, so that its window opens when its own text is read.
        end = datetime.datetime.now() + datetime.timedelta(seconds=seconds)
        end = end.replace(microsecond=0) + datetime.timedelta(seconds=end.second % 2)
        return [path, end.strftime("%H:%M:%S")]
    return [path, str(seconds)]


def counted_run(name, path, seconds, on_terminal, folder):
    """(instructions, passes) of one wait under callgrind."""
    counts = os.path.join(folder, "callgrind.out")
    output = os.path.join(folder, "output")
    argv = ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + counts] + \
        argv_for(name, path, seconds, on_terminal)
    written = b""
    # The floor watches its standard input for keys: a pipe that stays open without data.
    read_end, write_end = os.pipe() if name == "display_floor" else (subprocess.DEVNULL, None)
    if on_terminal:
        master, slave = pty.openpty()
        process = subprocess.Popen(argv, stdin=read_end, stdout=slave, stderr=slave,
                                   start_new_session=True, preexec_fn=_take_terminal)
        os.close(slave)
        while True:
            try:
                data = os.read(master, 65536)
            except OSError:
                break
            if not data:
                break
            written += data
        process.wait()
        os.close(master)
    else:
        with open(output, "wb") as f:
            subprocess.run(argv, stdin=read_end, stdout=f, stderr=subprocess.DEVNULL)
        with open(output, "rb") as f:
            written = f.read()
    if write_end is not None:
        os.close(read_end)
        os.close(write_end)
    with open(counts) as f:
        instructions = next(int(line.split()[1]) for line in f if line.startswith("summary:"))
    return instructions, len(TIME_TEXT.findall(written))


def main():
    builds = sys.argv[1:] or ["build/default"]
    names = ("zephra", "morvante", "display_floor")
    cases = [(name, build, on_terminal) for name in names
             for on_terminal in (True, False) for build in builds
             if os.path.exists(program(build, name))]
    with tempfile.TemporaryDirectory() as folder:
        runs = {}
        # Every case at once, one program each (callgrind runs one thread): the short runs, then
        # the long ones, each starting a few seconds into a minute, so that the long one holds
        # one minute's paint.
        for seconds in (SHORT, LONG):
            time.sleep((62 - datetime.datetime.now().second) % 60)
            with ThreadPoolExecutor(len(cases)) as pool:
                futures = {}
                for n, (name, build, on_terminal) in enumerate(cases):
                    scratch = os.path.join(folder, f"{n}-{seconds}")
                    os.mkdir(scratch)
                    futures[(name, build, on_terminal)] = pool.submit(
                        counted_run, name, program(build, name), seconds, on_terminal, scratch)
                for case, future in futures.items():
                    runs[case + (seconds,)] = future.result()
    print("Instructions a pass, a minute's paint included (callgrind; passes counted)")
    print(f"  {'program':13} {'output':10} " + " ".join(f"{b:>26}" for b in builds))
    for name in names:
        for on_terminal, where in ((True, "terminal"), (False, "file")):
            cells = []
            for build in builds:
                if (name, build, on_terminal, SHORT) not in runs:
                    cells.append("-")
                    continue
                short = runs[(name, build, on_terminal, SHORT)]
                long = runs[(name, build, on_terminal, LONG)]
                passes = long[1] - short[1]
                cells.append(f"{(long[0] - short[0]) / passes:14.1f} ({passes:3d} passes)")
            print(f"  {name:13} {where:10} " + " ".join(f"{c:>26}" for c in cells))


if __name__ == "__main__":
    main()
