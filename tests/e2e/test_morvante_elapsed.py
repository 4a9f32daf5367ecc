"""MORVANTE waits the seconds it was given, whatever the clock does meanwhile.

The clock is libfaketime's, from a file that the test rewrites while the program runs, with the
elapsed clocks left to run on as they do when a real system's clock is set. The clock starts at a
whole second and is set by whole hours, so it reads the same fraction of a second as an unset
clock would at every instant: a count of N must end N - 0.5 seconds after the start, when the
start reading plus N would be read, within the half second the test allows for seeing it. A pass
may end the wait up to a twentieth of a second before that instant (the program's allowance for
a pass woken right at the change), and with the elapsed clocks left real, libfaketime's sleeps
until an instant of the monotonic clock return at once, so the passes of the portable build come
back to back here: the earliest end allowed is the instant less that twentieth.
The panel meanwhile shows the time of day as the clock gives it.
"""

import datetime
import re
import time
import zoneinfo

import pytest

from terminal import SteppedClock, assert_end_screen

BERLIN = "Europe/Berlin"
HOUR = 3600


def case(what, start, count, step=0, zone="UTC"):
    """`step`: seconds the clock is set forward (back when negative) two seconds into the wait."""
    return pytest.param(start, count, step, zone, id=what)


CASES = [
    case("an hour forward", "2031-05-04 12:00:00", 8, step=HOUR),
    case("an hour back", "2031-05-04 12:00:00", 8, step=-HOUR),
    # 02:00 CET becomes 03:00 CEST, and 03:00 CEST becomes 02:00 CET, in the wait.
    case("daylight saving begins", "2031-03-30 01:59:58", 4, zone=BERLIN),
    case("daylight saving ends", "2031-10-26 02:59:58+02:00", 4, zone=BERLIN),
    case("daylight saving ends, then an hour forward", "2031-10-26 02:59:59+02:00", 4,
         step=HOUR, zone=BERLIN),
    case("an hour back across midnight", "2031-05-05 00:00:00", 4, step=-HOUR),
]
STEP_AFTER = 2.0
EARLIEST = 0.05  # seconds before the instant at which a pass may end the wait


def clock_text(clock, epoch):
    return datetime.datetime.fromtimestamp(epoch, zoneinfo.ZoneInfo(clock.zone)).strftime(
        "%H:%M:%S")


@pytest.mark.parametrize("start, count, step, zone", CASES)
def test_the_wait_is_elapsed_seconds(terminal, tmp_path, morvante, start, count, step, zone):
    began = time.monotonic()
    clock = SteppedClock(tmp_path, start, zone)
    t = terminal([morvante, str(count)], env=clock.environment(real_elapsed_clock=True))
    if step:
        t.wait_for(lambda t: time.monotonic() - began >= STEP_AFTER or t.process.poll() is not None,
                   what="two seconds of the wait")
        assert t.process.poll() is None, "ended before the clock was set"
        clock.shift(step)
    t.wait_for(lambda t: t.row(2) == "MORVANTE Ver 1.0", timeout=count + 5,
               what="the end of the wait")
    waited = time.monotonic() - began
    assert count - 0.5 - EARLIEST <= waited < count, waited
    assert t.finish() == 0
    assert_end_screen(t)
    # The last time line: the clock's reading, rounded, half a second before the last change.
    shown = re.findall(rb"\d\d:\d\d:\d\d", t.output)[-1].decode()
    assert shown == clock_text(clock, clock.epoch(start) + step + count - 1)
