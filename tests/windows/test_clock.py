"""The Windows programs on a clock faked for wine: every clock text is read, at midnight too."""

import os
import re
import subprocess

from conftest import WINE, program
from faketime_library import faketime_library


def test_zephra_reads_00_00_00_at_midnight(wine_env):
    env = dict(wine_env, LD_PRELOAD=faketime_library(), FAKETIME="@2031-05-04 23:59:58",
               FAKETIME_DONT_RESET="1")
    read_end, write_end = os.pipe()  # an input that stays open and brings no byte
    try:
        run = subprocess.run([WINE, program("zephra"), "00:00:00"], stdin=read_end,
                             stdout=subprocess.PIPE, env=env, timeout=60)
    finally:
        os.close(read_end)
        os.close(write_end)
    assert run.returncode == 1
    # The rest ends at the whole second where 24:00:00 turns into 00:00:00, not half a second on.
    times = re.findall(rb"\d\d:\d\d:\d\d", run.stdout)
    assert times[-2:] == [b"24:00:00", b"00:00:00"], times
