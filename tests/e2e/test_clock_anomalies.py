"""Both programs while the clock does awkward things: midnight, daylight-saving steps in a zone
that has them, and the clock set forward or back under a waiting program. MORVANTE counts elapsed
seconds, which neither a daylight-saving step nor a clock set under it moves: its cases here are
those of midnight, and test_morvante_elapsed.py has those of a clock that steps.

The clock is libfaketime's, set from a file that the test rewrites while the program runs. Each
case gives the span of clock time in which the program must end: its lower end is the instant the
clock text first reaches the reading that ends the wait (the text is rounded, so a reading begins
half a second before its whole second), so an early end fails as well as a late one or a hang.
"""

import datetime
import zoneinfo

import pytest

from conftest import program
from terminal import SteppedClock

BERLIN = "Europe/Berlin"
ZEPHRA_FIRED = "ERRORLEVEL set to  "
MORVANTE_TITLE = "MORVANTE Ver 1.0"


def case(what, args, start, ends_from, ends_before, code, zone="UTC", step=None):
    """`what` starts with the program name; `step` is (when the clock reads, what it is set to)."""
    name = what.split()[0]
    return pytest.param(name, args, start, step, (ends_from, ends_before), code, zone, id=what)


CASES = [
    # Midnight: 24:00:00 is read only in the last half second of a day, 00:00:00 just after it.
    case("zephra 24:00:00 in the last half second", ["24:00:00"], "2031-05-04 23:59:58",
         "2031-05-04 23:59:59.5", "2031-05-05 00:00:00", 1),
    case("zephra 00:00:00 just after midnight", ["00:00:00"], "2031-05-04 23:59:58",
         "2031-05-05 00:00:00", "2031-05-05 00:00:00.5", 1),
    case("zephra 24:00:00 comes before 00:00:00", ["00:00:00", "24:00:00"],
         "2031-05-04 23:59:58", "2031-05-04 23:59:59.5", "2031-05-05 00:00:00", 2),
    case("morvante counts across midnight", ["3"], "2031-05-04 23:59:58",
         "2031-05-05 00:00:00.5", "2031-05-05 00:00:01", 0),
    case("morvante ends on the 24:00:00 reading", ["3"], "2031-05-04 23:59:57",
         "2031-05-04 23:59:59.5", "2031-05-05 00:00:00", 0),
    # Daylight saving forward: 02:00 CET becomes 03:00 CEST, the hour between is never read but
    # for the rounded 02:00:00 of its last half second before the step.
    case("zephra skips a trigger in the missing hour", ["02:30:00", "03:00:00"],
         "2031-03-30 01:59:58+01:00", "2031-03-30 03:00:00+02:00", "2031-03-30 03:00:00.5+02:00",
         2, BERLIN),
    case("zephra 02:00:00 only by rounding before the step", ["02:00:00"],
         "2031-03-30 01:59:58+01:00", "2031-03-30 01:59:59.5+01:00", "2031-03-30 03:00:00+02:00",
         1, BERLIN),
    # Daylight saving back: 03:00 CEST becomes 02:00 CET, the hour is read twice.
    case("zephra fires in the repeated hour", ["02:00:00"], "2031-10-26 02:59:58+02:00",
         "2031-10-26 02:00:00+01:00", "2031-10-26 02:00:00.5+01:00", 1, BERLIN),
    # The clock set while waiting: a window jumped over is missed, one jumped into fires within a
    # second, and after a step back a window fires when the clock reaches it again.
    case("zephra misses a window jumped over", ["12:00:10", "12:00:40"], "2031-05-04 11:59:58",
         "2031-05-04 12:00:39.5", "2031-05-04 12:00:40", 2,
         step=("2031-05-04 11:59:59", "2031-05-04 12:00:39")),
    case("zephra fires in a window jumped into", ["12:00:10", "12:00:40"], "2031-05-04 11:59:58",
         "2031-05-04 12:00:15.2", "2031-05-04 12:00:16.2", 1,
         step=("2031-05-04 11:59:59", "2031-05-04 12:00:15.2")),
    case("zephra after a step back fires when reached again", ["12:00:10"],
         "2031-05-04 12:00:08", "2031-05-04 12:00:09.5", "2031-05-04 12:00:10", 1,
         step=("2031-05-04 12:00:09", "2031-05-04 12:00:08")),
]


def readable(clock, epoch):
    moment = datetime.datetime.fromtimestamp(epoch, zoneinfo.ZoneInfo(clock.zone))
    return moment.isoformat(timespec="milliseconds")


def wait_for_clock(t, clock, when):
    """Reads the screen until the clock reaches `when`; the program must still be waiting."""
    t.wait_for(lambda t: clock.now() >= clock.epoch(when) or t.process.poll() is not None,
               timeout=15, what=f"the clock at {when}")
    assert t.process.poll() is None, f"ended before {when}, at {readable(clock, clock.now())}"


def has_ended(name):
    if name == "zephra":
        return lambda t: t.row(2).startswith(ZEPHRA_FIRED)
    return lambda t: t.row(2) == MORVANTE_TITLE


@pytest.mark.parametrize("name, args, start, step, ends, code, zone", CASES)
def test_ends_when_the_clock_reading_comes(terminal, tmp_path, name, args, start, step, ends, code,
                                          zone):
    clock = SteppedClock(tmp_path, start, zone)
    t = terminal([program(name)] + args, env=clock.environment())
    if step is not None:
        wait_for_clock(t, clock, step[0])
        clock.set(step[1])
    t.wait_for(has_ended(name), timeout=15, what="the end of the wait")
    ended = clock.now()
    assert clock.epoch(ends[0]) <= ended < clock.epoch(ends[1]), readable(clock, ended)
    assert t.finish() == code
    assert t.modes_now() == t.modes_before
    assert t.cursor[2]
