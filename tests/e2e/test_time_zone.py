"""The system's time zone changed while ZEPHRA waits, on the real clock.

With TZ unset, local time comes from /etc/localtime. The test binds one zone file over it in a
private mount namespace of the program's own (as root), starts the wait, then binds another zone
over it from outside, as an administrator changing the system's zone would. No libfaketime here:
the zone is read by the C library itself.
"""

import datetime
import os
import re
import shutil
import subprocess
import time

import pytest

ZONES = "/usr/share/zoneinfo"
OLD_ZONE = ("Etc/GMT+5", -5)  # fixed offsets: no daylight saving in the way
NEW_ZONE = ("Etc/GMT-3", +3)
TIME_TEXT = re.compile(r"\d\d:\d\d:\d\d")


def private_mount_namespace_or_skip():
    if os.geteuid() != 0:
        pytest.skip("binding a zone over /etc/localtime needs root")
    for tool in ("unshare", "nsenter", "mount"):
        if shutil.which(tool) is None:
            pytest.skip(f"{tool} is not installed")
    probe = subprocess.run(["unshare", "-m", "true"], capture_output=True, text=True)
    if probe.returncode != 0:
        pytest.skip(f"no private mount namespace here: {probe.stderr.strip()}")
    for name, _ in (OLD_ZONE, NEW_ZONE):
        if not os.path.isfile(os.path.join(ZONES, name)):
            pytest.fail(f"{ZONES}/{name} is missing: install Debian's tzdata package")


def local(offset_hours, seconds_from_now=0):
    zone = datetime.timezone(datetime.timedelta(hours=offset_hours))
    return datetime.datetime.fromtimestamp(time.time() + seconds_from_now, zone)


def seconds_of_day(text):
    hours, minutes, seconds = (int(field) for field in text.split(":"))
    return hours * 3600 + minutes * 60 + seconds


def shows_the_time_of(t, offset_hours):
    """The panel's time line reads the time of day in that zone, give or take a second."""
    shown = [match for row in t.rows() for match in TIME_TEXT.findall(row)]
    now = local(offset_hours)
    expected = now.hour * 3600 + now.minute * 60 + now.second
    return len(shown) == 1 and abs(seconds_of_day(shown[0]) - expected) <= 1


def test_a_change_of_the_systems_zone_shows_from_the_next_minutes_end_on(terminal, zephra):
    private_mount_namespace_or_skip()
    # The change comes at least ten seconds before the minute's end, so that end is the next.
    if local(0).second >= 48:
        time.sleep(61 - local(0).second)
    trigger = local(NEW_ZONE[1], 62).strftime("%H:%M:%S")  # past the next minute's end
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": "xterm"}  # TZ unset
    bind_old = f"mount --bind {ZONES}/{OLD_ZONE[0]} /etc/localtime"
    t = terminal(["unshare", "-m", "sh", "-c", f'{bind_old} && exec "{zephra}" {trigger}'],
                 env=env)
    t.wait_for(lambda t: shows_the_time_of(t, OLD_ZONE[1]), what="the old zone's time")
    subprocess.run(["nsenter", "-t", str(t.process.pid), "-m", "mount", "--bind",
                    f"{ZONES}/{NEW_ZONE[0]}", "/etc/localtime"], check=True)
    next_minute = 60 - local(0).second
    t.wait_for(lambda t: shows_the_time_of(t, NEW_ZONE[1]), timeout=next_minute + 2,
               what="the new zone's time from the next minute's end on")
    assert t.finish(timeout=75) == 1
    assert t.row(2) == "ERRORLEVEL set to  1"
