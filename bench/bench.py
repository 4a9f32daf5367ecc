#!/usr/bin/python3
"""Side-by-side measurements of zephra and morvante against GNU sleep and a display floor.

    python3 bench/bench.py [build folder]              (default: build/default)
    python3 bench/bench.py --lateness [build folder]   exit lateness only (about 40 s)

The floor (bench/display_floor, built with the programs) is the least a per-second clock display
costs: it wakes on the same kind of timer at each half second, reads the clock and writes a
cursor placement and the eight characters of the time in one write.

Measures, on the real clock of this machine:
  - CPU time of a 30-second wait with the panel on a pseudo-terminal, against `sleep 30` and
    the floor;
  - how late the exit comes after a trigger's window opens and after a countdown is due;
  - start to help screen against `sleep 0`, and peak memory against `sleep`;
  - 1000 waiters at once, for each program and the floor in turn: CPU per minute, memory;
  - bytes written per minute to a redirected standard output.
Only the Python standard library and coreutils' sleep are used. A run takes about four minutes.
"""

import datetime
import os
import pty
import statistics
import subprocess
import sys
import threading
import time

ARGUMENTS = [a for a in sys.argv[1:] if a != "--lateness"]
LATENESS_ONLY = "--lateness" in sys.argv[1:]
BUILD = ARGUMENTS[0] if ARGUMENTS else "build/default"
ZEPHRA = os.path.join(BUILD, "trigger_waiter", "zephra")
MORVANTE = os.path.join(BUILD, "seconds_waiter", "morvante")
FLOOR = os.path.join(BUILD, "bench", "display_floor")
SLEEP = "/usr/bin/sleep" if os.path.exists("/usr/bin/sleep") else "/bin/sleep"
WAIT = int(os.environ.get("BENCH_WAIT", "30"))


class Run:
    """A child on a pseudo-terminal of 25 by 80 whose output is drained and thrown away."""

    def __init__(self, argv, on_terminal=True, stdout=None, stdin=None):
        self.master = None
        if on_terminal:
            self.master, slave = pty.openpty()
            os.set_blocking(self.master, False)
            self.process = subprocess.Popen(argv, stdin=stdin if stdin is not None else slave,
                                            stdout=stdout if stdout is not None else slave,
                                            stderr=slave, start_new_session=True,
                                            preexec_fn=_take_terminal)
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
            while os.read(self.master, 65536):
                pass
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

    def high_water_kib(self):
        with open(f"/proc/{self.process.pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return 0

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


def lateness(rounds=8):
    zephra_late, morvante_late = [], []
    for _ in range(rounds):
        target = trigger_ahead(2)
        run = Run([ZEPHRA, clock_word(target)]).watch()
        wait_all([run])
        zephra_late.append(run.ended_at - window_opens(target))

        sleep_until_fraction(0.2)
        started = time.time()
        run = Run([MORVANTE, "2"]).watch()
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


def many_waiters(program, count=1000, seconds=WAIT):
    """CPU per minute of `count` waits of one kind at once (start-up left out), and the memory
    they hold. zephra gets an open pipe as its input, so that it waits for its trigger."""
    target = trigger_ahead(seconds)
    holders = []
    runs = []
    for _ in range(count):
        if program == ZEPHRA:
            read_end, write_end = os.pipe()  # a standard input that stays open without data
            holders.append(write_end)
            runs.append(Run([ZEPHRA, clock_word(target)], on_terminal=False, stdin=read_end))
            os.close(read_end)
        else:
            runs.append(Run([program, str(seconds)], on_terminal=False))
    time.sleep(seconds / 4)
    first = sum(run.running_ns() for run in runs)
    time.sleep(seconds / 2)
    cpu = (sum(run.running_ns() for run in runs) - first) * 1e-9 * 60 / (seconds / 2)
    pss_kib = 0
    for run in runs:
        with open(f"/proc/{run.process.pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Pss:"):
                    pss_kib += int(line.split()[1])
    for run in runs:
        run.process.wait()
    for fd in holders:
        os.close(fd)
    return cpu, pss_kib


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


def print_lateness():
    zephra_late, morvante_late = lateness()
    print(f"\nExit lateness (8 runs each, {BUILD})")
    print(f"  {'':28} {'median':>10} {'worst':>10}")
    for name, late in (("zephra after window opens", zephra_late),
                       ("morvante after count is due", morvante_late)):
        print(f"  {name:28} {ms(statistics.median(late)):>10} {ms(max(late)):>10}")


def main():
    for program in (ZEPHRA, MORVANTE, FLOOR):
        if not os.path.exists(program):
            sys.exit(f"{program} is not built")
    print(f"machine: {len(os.sched_getaffinity(0))} processors visible, "
          f"{os.uname().sysname} {os.uname().release}")

    if LATENESS_ONLY:
        print_lateness()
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

    print("\nStart to help screen, output to /dev/null (median of 200)")
    for name, median in start_to_help().items():
        print(f"  {name:10} {ms(median):>10}")

    print("\n1000 waiters of one kind at once, one kind after the other (zephra with an open pipe as")
    print("input), output to /dev/null")
    print(f"  {'program':10} {'CPU per minute, all':>20} {'x floor':>8} {'memory (PSS)':>14}")
    many = {name: many_waiters(program)
            for name, program in (("zephra", ZEPHRA), ("morvante", MORVANTE), ("floor", FLOOR))}
    floor = max(many["floor"][0], 1e-9)
    for name, (cpu_per_minute, pss) in many.items():
        print(f"  {name:10} {cpu_per_minute:18.3f} s {cpu_per_minute / floor:8.2f} "
              f"{pss / 1024:10.1f} MiB")

    writer.join()
    zephra_bytes, morvante_bytes = output["perMinute"]
    print("\nBytes written to a redirected standard output in one minute of waiting")
    print(f"  zephra {zephra_bytes:.0f}, morvante {morvante_bytes:.0f}")


if __name__ == "__main__":
    main()
