"""ZEPHRA.COM and MORVANTE.COM across midnight and with the clock set back while they wait, the
time of day set through the BIOS tick count by TICKSET.COM (DOSBox does not take INT 21h function
2Dh, and the host's clock does not move DOSBox's once it runs)."""

from conftest import TIME_LINE, linux_output

TICKS_PER_SECOND = 1193182 / 65536


class Ticks:
    """TICKS.TXT: the timer ticks of the run before and after TICKSET set the clock, and the time
    of day at its end, with DOSBox's hour 24 after midnight taken back to 0."""

    def __init__(self, text):
        before, after, end = text.decode().split()
        self.before, self.after = int(before), int(after)
        hours, minutes, seconds = end.split(":")
        self.end_seconds = (int(hours) % 24 * 60 + int(minutes)) * 60 + float(seconds)

    def seconds(self):
        return (self.before + self.after) / TICKS_PER_SECOND


def clock_texts(output):
    return [text.decode() for text in TIME_LINE.findall(output)]


def seconds_texts(first, last):
    return [f"23:59:{second:02}" for second in range(first, last + 1)]


def test_morvante_past_midnight_with_the_clock_set_back_20_s_before_it_ends_20_s_late(dos):
    # MORVANTE 6 at 23:59:56 ends at 00:00:02 on the clock, two seconds after midnight; the clock
    # set back from 23:59:58 to 23:59:38 is no midnight (only a fall of more than half a day is),
    # so the wait neither ends at the setting nor misses its end: it reads every second again and
    # ends 20 s later.
    run = dos("TICKRUN.BAT", "23:59:56", "23:59:58", "23:59:38", "MORVANTE.COM", "6")
    assert run.result() == ["ZERO"]
    output = run.file("OUT.TXT")
    assert clock_texts(output) == (seconds_texts(56, 58) + seconds_texts(38, 59) +
                                   ["24:00:00", "00:00:00", "00:00:01"])
    assert output.endswith(linux_output("morvante", ["-5"])), "no end screen"
    ticks = Ticks(run.file("TICKS.TXT"))
    assert ticks.after > 0, "the clock was never set back"
    # A count of 6 ends 5 to 6 seconds after its start reading, here 20 s more.
    assert 25 - 0.1 <= ticks.seconds() <= 26 + 0.2, ticks.seconds()


def test_zephra_reads_24_00_00_then_00_00_00_and_its_00_00_00_trigger_fires_on_time(dos):
    # At midnight the rest ends at the whole second, where 24:00:00 turns into 00:00:00; resting
    # on to the next half second would read 00:00:01 and fire half a second late.
    run = dos("TICKRUN.BAT", "23:59:57", "ZEPHRA.COM", "00:00:00")
    assert run.result() == ["ONE"]
    output = run.file("OUT.TXT")
    assert clock_texts(output) == seconds_texts(57, 59) + ["24:00:00", "00:00:00"]
    assert output.endswith(b"ERRORLEVEL set to  1")
    ticks = Ticks(run.file("TICKS.TXT"))
    assert ticks.after == 0
    assert ticks.end_seconds < 0.25, ticks.end_seconds


def test_morvante_ends_at_once_when_the_clock_is_set_forward_over_midnight(dos):
    # MORVANTE 30 at 23:59:00 would end at 23:59:30; the clock set forward from 23:59:05 to
    # 00:05:05 falls by more than half a day, which is the next day: the count has run out.
    run = dos("TICKRUN.BAT", "23:59:00", "23:59:05", "00:05:05", "MORVANTE.COM", "30")
    assert run.result() == ["ZERO"]
    output = run.file("OUT.TXT")
    texts = clock_texts(output)
    assert texts[-1] == "23:59:05" and all(text.startswith("23:59:") for text in texts), texts
    assert output.endswith(linux_output("morvante", ["-5"])), "no end screen"
    # Set at 23:59:05, the clock reads 00:05:05 at the end, within a second of the setting.
    ticks = Ticks(run.file("TICKS.TXT"))
    assert 5 * 60 + 5 <= ticks.end_seconds < 5 * 60 + 6, ticks.end_seconds
    assert ticks.seconds() < 5 + 1.2, ticks.seconds()
