#!/usr/bin/python3
"""Side-by-side measurements of zephra and morvante against GNU sleep and a display floor.

    python3 bench/bench.py [build folder [portable build folder]]
                                   (default: build/default, and build/portable when it is built)
    python3 bench/bench.py --lateness [build folder]   exit lateness only (about 40 s)
    python3 bench/bench.py --unseen [build folder]     the unseen waits only (about 70 s)

The floor (bench/display_floor, built with the programs) is the least a per-second clock display
with a key watch costs, resting as the programs do: at each half second of the time of day it
takes one local-time reading, formats the eight characters of the time without stdio, writes them
with their cursor placement in one write, and rests in ppoll on its standard input and a timer on
CLOCK_REALTIME armed to the absolute instant with TFD_TIMER_CANCEL_ON_SET, reading the time of
day again after the arming, with the signals the programs handle let in only through ppoll's
mask. On a terminal it also asks for the terminal's foreground group once a pass, as a program
sharing it must.

A wait nobody sees (no terminal drawn on, standard output the null device) rests through the
clock readings that cannot end it, so the cost of a pass is measured where it runs every second:
output to a file or a pseudo-terminal.

Measures, on the real clock of this machine:
  - CPU time of a 30-second wait with the panel on a pseudo-terminal, against `sleep 30` and
    the floor;
  - how late the exit comes after a trigger's window opens and after a countdown is due, in
    both builds, with the output seen (a pseudo-terminal) and unseen (the null device);
  - start to help screen against `sleep 0`, and peak memory against `sleep`;
  - 1000 waiters of each kind side by side, each with its output to a file of its own (both
    builds of each program and the floor, all at once), for 50-second windows in 8 rounds, the
    order in which the kinds are started rotated from round to round: CPU per minute and its
    ratio to the floor's (median, least and most over the rounds), wakeups per pass, memory;
  - 20 waiters of each kind, each on a pseudo-terminal of its own, for a minute: CPU per minute
    against the floor's, bytes and writes a minute, wakeups per pass, and the heap allocations
    made after the first full paint (bench/allocation_counter, preloaded), a minute's paint
    included;
  - the unseen wait: wakeups, system calls (counted by strace, where it is installed) and bytes
    written a minute, against sleep, for a script's `</dev/null >/dev/null &`, `>file &`, nohup
    with its output to the null device, and a job whose standard input is the terminal;
  - bytes written per minute to a redirected standard output.
BENCH_WAITERS and BENCH_ROUNDS set the side-by-side part's waiters of each kind and rounds. Only
the Python standard library, coreutils' sleep and nohup, and strace are used. A run takes about a
quarter of an hour and much of the machine; bench/pass_instructions.py counts the instructions of
a pass with callgrind.
"""

import datetime
import os
import pty
import resource
import statistics
import shutil
import subprocess
import sys
import tempfile
import threading
import time

ARGUMENTS = [a for a in sys.argv[1:] if a not in ("--lateness", "--unseen")]
LATENESS_ONLY = "--lateness" in sys.argv[1:]
UNSEEN_ONLY = "--unseen" in sys.argv[1:]
BUILD = ARGUMENTS[0] if ARGUMENTS else "build/default"
PORTABLE = ARGUMENTS[1] if len(ARGUMENTS) > 1 else "build/portable"
ZEPHRA = os.path.join(BUILD, "trigger_waiter", "zephra")
MORVANTE = os.path.join(BUILD, "seconds_waiter", "morvante")
FLOOR = os.path.join(BUILD, "bench", "display_floor")
ALLOCATION_COUNTER = os.path.join(BUILD, "bench", "liballocation_counter.so")
SLEEP = "/usr/bin/sleep" if os.path.exists("/usr/bin/sleep") else "/bin/sleep"
WAIT = int(os.environ.get("BENCH_WAIT", "30"))
WAITERS = int(os.environ.get("BENCH_WAITERS", "1000"))
ROUNDS = int(os.environ.get("BENCH_ROUNDS", "8"))


class Run:
    """A child on a pseudo-terminal of 25 by 80 whose output is drained and thrown away."""

    def __init__(self, argv, on_terminal=True, stdout=None, stdin=None, env=None):
        self.master = None
        self.bytes_read = 0
        if on_terminal:
            self.master, slave = pty.openpty()
            os.set_blocking(self.master, False)
            self.process = subprocess.Popen(argv, stdin=stdin if stdin is not None else slave,
                                            stdout=stdout if stdout is not None else slave,
                                            stderr=slave, start_new_session=True,
                                            preexec_fn=_take_terminal, env=env)
            os.close(slave)
        else:
            self.process = subprocess.Popen(argv, stdin=stdin or subprocess.DEVNULL,
                                            stdout=stdout or subprocess.DEVNULL,
                                            start_new_session=True)
        self.usage = None
        self.ended_at = None

    def drain(self):
        if self.master is None:
            return
        try:
            while data := os.read(self.master, 65536):
                self.bytes_read += len(data)
        except (BlockingIOError, OSError):
            pass

    def watch(self):
        """Reaps the child in a thread of its own, noting the moment it ended."""
        def reap():
            _, status, usage = os.wait4(self.process.pid, 0)
            self.ended_at = time.time()
            self.usage = usage
            self.process.returncode = os.waitstatus_to_exitcode(status)
        self.reaper = threading.Thread(target=reap, daemon=True)
        self.reaper.start()
        return self

    def done(self):
        self.drain()
        if self.usage is None:
            return False
        if self.master is not None:
            self.drain()
            os.close(self.master)
            self.master = None
        return True

    def running_ns(self):
        """CPU time so far, in nanoseconds, from the scheduler's own account."""
        with open(f"/proc/{self.process.pid}/schedstat") as f:
            return int(f.read().split()[0])

    def proc_field(self, name, field):
        """The number after `field:` in /proc/<pid>/<name> (status, io, smaps_rollup); 0 without."""
        with open(f"/proc/{self.process.pid}/{name}") as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
        return 0

    def wakeups(self):
        """Times the process went to sleep and was woken, from the scheduler's account (its
        involuntary switches, when others took its processor, are not wakeups)."""
        return self.proc_field("status", "voluntary_ctxt_switches")

    def writes(self):
        return self.proc_field("io", "syscw")

    def high_water_kib(self):
        return self.proc_field("status", "VmHWM")

    def cpu(self):
        return self.usage.ru_utime + self.usage.ru_stime



def _take_terminal():
    import fcntl
    import termios
    fcntl.ioctl(2, termios.TIOCSCTTY, 0)
    import struct
    fcntl.ioctl(2, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))


def wait_all(runs, poll_seconds=0.005):
    while not all(r.done() for r in runs):
        time.sleep(poll_seconds)


def clock_word(moment):
    return moment.strftime("%H:%M:%S")


def trigger_ahead(seconds):
    """A trigger word whose window opens `seconds` or a little more from now, inside a minute."""
    now = datetime.datetime.now()
    target = (now + datetime.timedelta(seconds=seconds)).replace(microsecond=0)
    target += datetime.timedelta(seconds=target.second % 2)
    if target.second > 50:  # keep the whole window inside its minute
        target += datetime.timedelta(seconds=60 - target.second)
    return target


def window_opens(target):
    # The clock text is rounded to the second: it reads the trigger's second half a second early.
    return target.timestamp() - 0.5


def sleep_until_fraction(fraction):
    now = time.time()
    time.sleep((fraction - now % 1) % 1)


def cpu_of_a_wait():
    sleep_until_fraction(0.2)
    target = trigger_ahead(WAIT)
    span = target.timestamp() - time.time()
    runs = {
        "zephra": Run([ZEPHRA, clock_word(target)]).watch(),
        "morvante": Run([MORVANTE, str(round(span))]).watch(),
        "floor": Run([FLOOR, str(round(span))]).watch(),
        "sleep": Run([SLEEP, str(round(span))]).watch(),
    }
    time.sleep(span / 4)
    first = {name: run.running_ns() for name, run in runs.items()}
    time.sleep(span / 2)
    steady = {name: (run.running_ns() - first[name]) * 1e-9 * 60 / (span / 2)
              for name, run in runs.items()}
    memory = {name: run.high_water_kib() for name, run in runs.items()}
    wait_all(list(runs.values()))
    return span, runs, steady, memory


def lateness(build, rounds=8, seen=True):
    """Exit lateness of both programs; `seen`: on a pseudo-terminal, else with standard input and
    output the null device, where the rest runs through the readings that cannot end the wait."""
    zephra = os.path.join(build, "trigger_waiter", "zephra")
    morvante = os.path.join(build, "seconds_waiter", "morvante")
    zephra_late, morvante_late = [], []
    for _ in range(rounds):
        target = trigger_ahead(2)
        run = Run([zephra, clock_word(target)], on_terminal=seen).watch()
        wait_all([run])
        zephra_late.append(run.ended_at - window_opens(target))

        sleep_until_fraction(0.2)
        started = time.time()
        run = Run([morvante, "2"], on_terminal=seen).watch()
        wait_all([run])
        # The start reading rounds down to the whole second; the count is due half a second
        # before the clock reaches start + 2.
        due = int(started) + 2 - 0.5
        morvante_late.append(run.ended_at - due)
    return zephra_late, morvante_late


def start_to_help(rounds=200):
    times = {}
    for name, argv in (("zephra", [ZEPHRA]), ("morvante", [MORVANTE]), ("sleep 0", [SLEEP, "0"])):
        samples = []
        for _ in range(rounds):
            began = time.perf_counter()
            subprocess.run(argv, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           start_new_session=True)
            samples.append(time.perf_counter() - began)
        times[name] = statistics.median(samples)
    return times


def kinds_of_waiter():
    """Each kind of waiter measured side by side: (name, argv for a wait of `seconds`, whether it
    watches its standard input), both builds of each program where the portable one is built."""
    builds = [("", BUILD)]
    if os.path.exists(os.path.join(PORTABLE, "trigger_waiter", "zephra")):
        builds.append((" portable", PORTABLE))
    kinds = []
    for suffix, folder in builds:
        kinds.append(("zephra" + suffix, os.path.join(folder, "trigger_waiter", "zephra"), True))
        kinds.append(("morvante" + suffix, os.path.join(folder, "seconds_waiter", "morvante"),
                      False))
    kinds.append(("floor", FLOOR, True))
    return kinds


def argv_for(name, program, target, seconds, terminal=False):
    if name.startswith("zephra"):
        return [program, clock_word(target)]
    if name == "floor":
        return [program, str(seconds)] + (["--terminal"] if terminal else [])
    return [program, str(seconds)]


def _account(runs):
    """When the scheduler's account of `runs` was read (the middle of the reading, which takes a
    while for a thousand processes), their CPU time in nanoseconds and their wakeups. Each kind
    is timed by its own readings: one span for all would credit the kinds read last with the time
    spent reading the others."""
    began = time.monotonic()
    cpu = sum(r.running_ns() for r in runs)
    wakeups = sum(r.wakeups() for r in runs)
    return (began + time.monotonic()) / 2, cpu, wakeups


def many_waiters(count=WAITERS, seconds=50, rounds=ROUNDS):
    """`count` waiters of each kind, all kinds side by side, each with its output to a file of its
    own, for `seconds` of waiting (start-up left out), in `rounds` rounds: per kind and round, CPU
    per minute of its `count` and its ratio to the floor's, and wakeups per pass; and the memory
    of the last round. A waiter that watches its standard input gets an open pipe there, so that
    it waits on. Each round starts one of each kind at a time, in an order rotated from round to
    round: timers that expire at the same instant wake their waiters in the order they were set,
    and no kind should have a place of its own in it."""
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    kinds = kinds_of_waiter()
    per_round = {name: [] for name, _, _ in kinds}
    memory = {}
    for turn in range(rounds):
        order = kinds[turn % len(kinds):] + kinds[:turn % len(kinds)]
        # Every waiter outlasts the start of all of them and the readings; all are killed at the end.
        lasting = seconds + 300
        target = trigger_ahead(lasting)
        holders = []
        runs = {name: [] for name, _, _ in kinds}
        folder = tempfile.mkdtemp(prefix="bench-outputs-")
        for n in range(count):
            for name, program, watches_input in order:
                read_end = None
                if watches_input:
                    read_end, write_end = os.pipe()  # a standard input that stays open, no data
                    holders.append(write_end)
                with open(os.path.join(folder, f"{name.replace(' ', '-')}-{n}"), "wb") as output:
                    runs[name].append(Run(argv_for(name, program, target, lasting),
                                          on_terminal=False, stdin=read_end, stdout=output))
                if read_end is not None:
                    os.close(read_end)
        time.sleep(5)
        first = {name: _account(rs) for name, rs in runs.items()}
        time.sleep(seconds)
        last = {name: _account(rs) for name, rs in runs.items()}
        for name, rs in runs.items():
            span = last[name][0] - first[name][0]
            cpu = (last[name][1] - first[name][1]) * 1e-9 * 60 / span
            wakeups = (last[name][2] - first[name][2]) / (count * span)
            per_round[name].append((cpu, wakeups))
        if turn == rounds - 1:
            memory = {name: sum(r.proc_field("smaps_rollup", "Pss") for r in rs)
                      for name, rs in runs.items()}
        for rs in runs.values():
            for run in rs:
                run.process.kill()
                run.process.wait()
        for fd in holders:
            os.close(fd)
        shutil.rmtree(folder)
    resource.setrlimit(resource.RLIMIT_NOFILE, (soft, hard))
    return per_round, memory


def allocations(path):
    try:
        with open(path, "rb") as f:
            return int.from_bytes(f.read(8), sys.byteorder)
    except (FileNotFoundError, ValueError):
        return 0


def waiters_on_terminals(count=20, seconds=60):
    """`count` waiters of each kind, each on a pseudo-terminal of its own, all side by side, for a
    minute that holds a minute's paint: per waiter, CPU per minute, bytes and writes a minute and
    wakeups per pass; and the heap allocations all of them made from just after the first full
    paint to the end of that minute."""
    # Started a few seconds into a minute, so that the minute's paint falls inside the window.
    time.sleep((65 - datetime.datetime.now().second) % 60)
    target = trigger_ahead(seconds + 15)
    runs = {}
    for name, program, _ in kinds_of_waiter():
        runs[name] = []
        for n in range(count):
            counts = f"/tmp/bench-allocations-{name.replace(' ', '-')}-{n}"
            if os.path.exists(counts):
                os.unlink(counts)
            env = dict(os.environ, LD_PRELOAD=os.path.abspath(ALLOCATION_COUNTER),
                       ALLOCATION_COUNT_FILE=counts)
            argv = argv_for(name, program, target, seconds + 15, terminal=True)
            runs[name].append((Run(argv, env=env), counts))
    everyone = [pair for pairs in runs.values() for pair in pairs]

    def totals(pairs):
        return [sum(values) for values in zip(*(
            (run.running_ns(), run.wakeups(), run.writes(), run.bytes_read, allocations(counts))
            for run, counts in pairs))]

    time.sleep(3)  # the first full paint is done
    for run, _ in everyone:
        run.drain()
    first = {name: totals(pairs) for name, pairs in runs.items()}
    began = time.monotonic()
    while time.monotonic() < began + seconds:
        for run, _ in everyone:
            run.drain()
        time.sleep(0.05)
    span = time.monotonic() - began
    for run, _ in everyone:
        run.drain()
    results = {}
    for name, pairs in runs.items():
        cpu, wakeups, writes, written, allocated = (
            now - before for now, before in zip(totals(pairs), first[name]))
        results[name] = (cpu * 1e-9 * 60 / span / count, wakeups / span / count,
                         writes * 60 / span / count, written * 60 / span / count, allocated)
    for run, counts in everyone:
        run.process.kill()
        run.process.wait()
        if os.path.exists(counts):
            os.unlink(counts)
    return results


# A job of a shell with job control, as few lines: its program runs in a process group of its own
# in the background of the terminal that is this process's controlling terminal.
BACKGROUND_JOB = r"""
import os, sys
pid = os.fork()
if pid == 0:
    os.setpgid(0, 0)
    os.execvp(sys.argv[1], sys.argv[1:])
os.setpgid(pid, pid)
os.waitpid(pid, 0)
"""


def _controlling_terminal_on(fd):
    def take():
        import fcntl
        import termios
        fcntl.ioctl(fd, termios.TIOCSCTTY, 0)
    return take


class BackgroundJob:
    """A program as the background job of a terminal: `form` is how a user starts it."""

    def __init__(self, form, argv, folder):
        self.master, slave = pty.openpty()
        os.set_blocking(self.master, False)
        null = os.open(os.devnull, os.O_RDWR)
        self.output = None
        if form == "file":  # zephra ... >file & (a script's: standard input the null device)
            self.output = open(os.path.join(folder, f"{os.path.basename(argv[0])}.out"), "wb")
            streams, terminal_fd = (null, self.output, slave), 2
        elif form == "nohup":  # nohup zephra ... >/dev/null 2>&1 &, from the terminal
            argv = ["nohup"] + argv
            streams, terminal_fd = (slave, null, null), 0
        elif form == "terminal":  # zephra ... >/dev/null &, from the terminal
            streams, terminal_fd = (slave, null, slave), 0
        else:  # zephra ... </dev/null >/dev/null &
            streams, terminal_fd = (null, null, slave), 2
        self.holder = subprocess.Popen([sys.executable, "-c", BACKGROUND_JOB] + argv,
                                       stdin=streams[0], stdout=streams[1], stderr=streams[2],
                                       start_new_session=True,
                                       preexec_fn=_controlling_terminal_on(terminal_fd))
        os.close(slave)
        os.close(null)
        self.pid = None
        deadline = time.monotonic() + 5
        while self.pid is None and time.monotonic() < deadline:
            with open(f"/proc/{self.holder.pid}/task/{self.holder.pid}/children") as f:
                children = f.read().split()
            self.pid = int(children[0]) if children else None
            time.sleep(0.01)

    def field(self, name, field):
        with open(f"/proc/{self.pid}/{name}") as f:
            return next(int(line.split()[1]) for line in f if line.startswith(field + ":"))

    def counts(self):
        """Wakeups (voluntary context switches) and bytes handed to write so far."""
        return self.field("status", "voluntary_ctxt_switches"), self.field("io", "wchar")

    def drain(self):
        try:
            while os.read(self.master, 65536):
                pass
        except (BlockingIOError, OSError):
            pass

    def end(self):
        for pid in (self.pid, self.holder.pid):
            try:
                os.kill(pid, 9)
            except (ProcessLookupError, TypeError):
                pass
        self.holder.wait()
        os.close(self.master)
        if self.output:
            self.output.close()


def _system_calls(strace_output):
    """The calls in strace -c's summary (% time, seconds, usecs/call, calls, errors, syscall): 0
    when it traced none, None when strace gave no summary at all."""
    try:
        with open(strace_output) as f:
            totals = [line.split() for line in f if line.rstrip().endswith("total")]
    except FileNotFoundError:
        return None
    return int(totals[-1][3]) if totals else 0


UNSEEN_FORMS = [
    ("</dev/null >/dev/null &", "null"),
    (">file & (a script's)", "file"),
    ("nohup ... >/dev/null 2>&1 &", "nohup"),
    (">/dev/null &, input the terminal", "terminal"),
]


def unseen_waits(settle=5, minute=60):
    """Per form of starting a job and per program (zephra, morvante, sleep): wakeups, system calls
    and bytes written in a minute. Each is started twice side by side: one copy is counted by the
    scheduler, the other by strace (whose stops would add wakeups of their own)."""
    strace = shutil.which("strace")
    target = trigger_ahead(minute + settle + 120)
    programs = [("zephra", [ZEPHRA, clock_word(target)]),
                ("morvante", [MORVANTE, str(minute + settle + 300)]),
                ("sleep", [SLEEP, str(minute + settle + 300)])]
    folder = tempfile.mkdtemp(prefix="bench-unseen-")
    jobs, traced, tracers = {}, {}, []
    for _, form in UNSEEN_FORMS:
        for name, argv in programs:
            os.makedirs(os.path.join(folder, form, name, "traced"), exist_ok=True)
            jobs[(form, name)] = BackgroundJob(form, argv, os.path.join(folder, form, name))
            if strace:
                traced[(form, name)] = BackgroundJob(
                    form, argv, os.path.join(folder, form, name, "traced"))
    time.sleep(settle)
    for key, job in traced.items():
        output = os.path.join(folder, "-".join(key) + ".strace")
        tracers.append((key, output, subprocess.Popen(
            [strace, "-c", "-f", "-o", output, "-p", str(job.pid)],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)))
    first = {key: job.counts() for key, job in jobs.items()}
    began = time.monotonic()
    while time.monotonic() < began + minute:
        for job in list(jobs.values()) + list(traced.values()):
            job.drain()
        time.sleep(0.2)
    span = time.monotonic() - began
    results = {}
    for key, job in jobs.items():
        wakeups, written = (now - before for now, before in zip(job.counts(), first[key]))
        results[key] = [wakeups * 60 / span, None, written * 60 / span]
    for key, output, tracer in tracers:
        tracer.send_signal(2)
        tracer.wait()
        calls = _system_calls(output)
        results[key][1] = None if calls is None else calls * 60 / span
    for job in list(jobs.values()) + list(traced.values()):
        job.end()
    shutil.rmtree(folder)
    return results


def redirected_bytes(settle=10, minute=60):
    """Bytes a waiting program writes to a redirected standard output in one whole minute."""
    paths = ["/tmp/bench-zephra.out", "/tmp/bench-morvante.out"]
    read_end, write_end = os.pipe()  # zephra's standard input stays open without data
    outputs = [open(path, "wb") for path in paths]
    runs = [Run([ZEPHRA, "X"], stdout=outputs[0], stdin=read_end).watch(),
            Run([MORVANTE, str(settle + minute + 30)], stdout=outputs[1]).watch()]
    os.close(read_end)
    time.sleep(settle)
    before = [os.path.getsize(path) for path in paths]
    time.sleep(minute)
    per_minute = [os.path.getsize(path) - size for path, size in zip(paths, before)]
    for run in runs:
        run.process.terminate()
    wait_all(runs)
    os.close(write_end)
    for output, path in zip(outputs, paths):
        output.close()
        os.unlink(path)
    return per_minute


def ms(seconds):
    return f"{seconds * 1000:.2f} ms"


def print_lateness(build=BUILD):
    print(f"\nExit lateness (8 runs each, {build})")
    print(f"  {'':28} {'seen':>21} {'unseen':>21}")
    print(f"  {'':28} {'median':>10} {'worst':>10} {'median':>10} {'worst':>10}")
    seen, unseen = lateness(build), lateness(build, seen=False)
    for n, name in enumerate(("zephra after window opens", "morvante after count is due")):
        cells = [f"{ms(statistics.median(late[n])):>10} {ms(max(late[n])):>10}"
                 for late in (seen, unseen)]
        print(f"  {name:28} " + " ".join(cells))


def print_unseen_waits():
    print("\nThe unseen wait: a minute of each program started as a job of a terminal, side by side")
    print("(system calls counted by strace on a second copy of each)")
    print(f"  {'form':34} {'program':9} {'wakeups/min':>12} {'syscalls/min':>13} {'bytes/min':>10}")
    results = unseen_waits()
    for title, form in UNSEEN_FORMS:
        for name in ("zephra", "morvante", "sleep"):
            wakeups, calls, written = results[(form, name)]
            shown_calls = "-" if calls is None else f"{calls:.0f}"
            print(f"  {title:34} {name:9} {wakeups:12.0f} {shown_calls:>13} {written:10.0f}")


def spread(values):
    return f"{statistics.median(values):.3f} ({min(values):.3f}-{max(values):.3f})"


def main():
    for program in (ZEPHRA, MORVANTE, FLOOR, ALLOCATION_COUNTER):
        if not os.path.exists(program):
            sys.exit(f"{program} is not built")
    with open("/proc/loadavg") as f:
        load = f.read().split()[:3]
    print(f"machine: {len(os.sched_getaffinity(0))} processors visible, "
          f"{os.uname().sysname} {os.uname().release}, load average {' '.join(load)} at start")

    if LATENESS_ONLY:
        print_lateness()
        return
    if UNSEEN_ONLY:
        print_unseen_waits()
        return

    # A whole minute of redirected output, measured beside the rest.
    output = {}
    writer = threading.Thread(target=lambda: output.update(perMinute=redirected_bytes()))
    writer.start()

    span, runs, steady, memory = cpu_of_a_wait()
    print(f"\nA {span:.0f}-second wait with the panel on a pseudo-terminal")
    print(f"  {'program':10} {'CPU in all':>11} {'x sleep':>8} {'CPU per minute waiting':>23} "
          f"{'x floor':>8} {'peak RSS':>10} {'exit':>5}")
    base = max(runs["sleep"].cpu(), 1e-6)
    floor = max(steady["floor"], 1e-9)
    for name, run in runs.items():
        print(f"  {name:10} {ms(run.cpu()):>11} {run.cpu() / base:8.1f} {ms(steady[name]):>23} "
              f"{steady[name] / floor:8.2f} {memory[name]:>6} KiB {run.process.returncode:>5}")

    print_lateness()
    if os.path.exists(os.path.join(PORTABLE, "trigger_waiter", "zephra")):
        print_lateness(PORTABLE)

    print("\nStart to help screen, output to /dev/null (median of 200)")
    for name, median in start_to_help().items():
        print(f"  {name:10} {ms(median):>10}")

    writer.join()
    zephra_bytes, morvante_bytes = output["perMinute"]
    print("\nBytes written to a redirected standard output in one minute of waiting")
    print(f"  zephra {zephra_bytes:.0f}, morvante {morvante_bytes:.0f}")

    print_unseen_waits()

    print("\n20 waiters of each kind, each on a pseudo-terminal of its own, side by side for a minute")
    print("(the floor asks for the terminal's foreground group once a pass); per waiter, and the")
    print("allocations of all of them after the first full paint, a minute's paint included")
    print(f"  {'program':18} {'CPU per minute':>15} {'x floor':>8} {'wakeups/pass':>13} "
          f"{'writes/min':>11} {'bytes/min':>10} {'allocations':>12}")
    on_terminals = waiters_on_terminals()
    floor = max(on_terminals["floor"][0], 1e-9)
    for name, (cpu_per_minute, wakeups, writes, written, allocated) in on_terminals.items():
        print(f"  {name:18} {ms(cpu_per_minute):>15} {cpu_per_minute / floor:8.3f} "
              f"{wakeups:13.2f} {writes:11.0f} {written:10.0f} {allocated:12d}")

    with open("/proc/loadavg") as f:
        load = f.read().split()[:3]
    print(f"\n{WAITERS} waiters of each kind side by side, each with its output to a file of its own")
    print(f"(those that watch a key input with an open pipe there), 50-second windows, {ROUNDS} rounds")
    print(f"with the order of starting rotated; load average {' '.join(load)} before the first")
    print(f"  {'program':18} {'CPU per minute, all':>20} {'x floor: median (least-most)':>29} "
          f"{'wakeups/pass':>13} {'memory (PSS)':>14}")
    per_round, pss = many_waiters()
    floors = [cpu for cpu, _ in per_round["floor"]]
    for name, rounds in per_round.items():
        cpus = [cpu for cpu, _ in rounds]
        ratios = [cpu / max(floor, 1e-9) for cpu, floor in zip(cpus, floors)]
        wakeups = statistics.median(w for _, w in rounds)
        print(f"  {name:18} {statistics.median(cpus):18.3f} s {spread(ratios):>29} "
              f"{wakeups:13.2f} {pss[name] / 1024:10.1f} MiB")


if __name__ == "__main__":
    main()
