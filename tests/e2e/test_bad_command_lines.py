"""Command lines of arbitrary bytes never crash or hang the start-up of either program.

Without a terminal (standard input an empty file, standard output a pipe, no controlling
terminal), ZEPHRA builds its trigger table and ends with 0 on its first key read, or shows its
help screen when the command tail is empty or when no trigger of its list can fire; MORVANTE shows its help screen, its end screen or its
panel, and one that waits is ended with SIGTERM. In a terminal, ZEPHRA waits until Escape.
"""

import os
import random
import select
import signal
import subprocess
import tempfile
import time

import pytest

from terminal import clock_environment

ZEPHRA_TITLE = b"ZEPHRA Ver 1.0"
MORVANTE_TITLE = b"MORVANTE Ver 1.0"
START_UP_LIMIT = 30.0  # seconds; only a hung start-up comes near it


def random_bytes(seed, size):
    """Bytes 1 to 255 (an argument cannot hold a zero byte)."""
    generator = random.Random(seed)
    return bytes(generator.randrange(1, 256) for _ in range(size))


def random_words(seed, count):
    generator = random.Random(seed)
    alphabet = b"0123456789:.,+-&HhOoEeDd \t\x01\x1b\x7f\xff"
    return [bytes(generator.choice(alphabet) for _ in range(generator.randrange(0, 12)))
            for _ in range(count)]


BAD_COMMAND_LINES = {
    "control characters": [bytes(range(1, 32))],
    "a carriage return inside": [b"12:00:00\r13:00:00", b"\r"],
    "bytes above 127": [bytes(range(128, 256))],
    "terminal sequences": [b"\x1b[2J\x1b[?25l\x1b]0;title\x07", b"\x1bc"],
    "a lone colon": [b":"],
    "colons and blanks": [b": :: :::", b""],
    "empty arguments only": [b"", b"", b""],
    "blanks only": [b"     "],
    "a very long tail": [b"9" * 100_000],
    "a very long tail of triggers": [b"12:00:00 " * 10_000],
    "thousands of triggers": [b"12:00:00"] * 5_000,
    "thousands of lone colons": [b":"] * 20_000,
    "thousands of random words": random_words(5, 4_000),
    "numbers beyond every width": [b"1e400:-1e400:&HFFFFFFFFFFFFFFFFFFFF", b"99999999999999999999"],
    "fields beyond 16 bits": [b"1:1E9:0", b"40000:00:00"],
    "random bytes": [random_bytes(1, 2_000)],
    "random bytes, long": [random_bytes(2, 60_000)],
}


TEXT_LENGTH = 32767  # the longest tail; a longer one ends at the last whole word within it

# The command lines whose list holds no trigger that can fire: no trigger word comes before the
# first word without a colon, or before a field beyond 16 bits.
CANNOT_FIRE = {"control characters", "bytes above 127", "terminal sequences", "a very long tail",
               "thousands of random words", "numbers beyond every width", "fields beyond 16 bits",
               "random bytes, long"}


def command_tail_is_empty(arguments):
    """The tail after the blanks in front, before the first carriage return and within the
    longest text, ended at the last whole word there, is empty."""
    tail = b" ".join(arguments).lstrip(b" ").split(b"\r", 1)[0]
    if len(tail) > TEXT_LENGTH:
        tail = tail[:tail.rfind(b" ", 0, TEXT_LENGTH + 1) + 1].rstrip(b" ")
    return tail == b""


def start_detached(argv):
    """Runs without a controlling terminal, so that nothing reaches the screen of the caller,
    with an empty file as standard input."""
    with tempfile.TemporaryFile() as empty:
        return subprocess.Popen(argv, stdin=empty, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                env=clock_environment(), start_new_session=True)


def help_screen(zephra):
    process = start_detached([zephra])
    return process.communicate(timeout=START_UP_LIMIT)[0]


def read_until(process, text, limit):
    """Standard output until `text` shows or the process ends; fails on a hang."""
    output = b""
    deadline = time.monotonic() + limit
    while text not in output and process.poll() is None:
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            process.kill()
            process.wait()
            pytest.fail(f"no {text!r} within {limit} s; output so far: {output[-200:]!r}")
        ready, _, _ = select.select([process.stdout], [], [], min(remaining, 0.1))
        if ready:
            output += os.read(process.stdout.fileno(), 65536)
    return output


def assert_not_ended_by_a_fault(returncode, allowed):
    assert returncode in allowed, (
        f"exit status {returncode}" +
        (f" ({signal.Signals(-returncode).name})" if returncode < 0 else ""))


@pytest.mark.parametrize("name", BAD_COMMAND_LINES)
def test_zephra_builds_its_list_and_ends_at_the_end_of_its_input(zephra, name):
    arguments = BAD_COMMAND_LINES[name]
    process = start_detached([zephra, *arguments])
    try:
        output, errors = process.communicate(timeout=START_UP_LIMIT)
    except subprocess.TimeoutExpired:
        process.kill()
        process.communicate()
        pytest.fail("the start-up hung")
    assert_not_ended_by_a_fault(process.returncode, {0})
    assert errors == b""
    if command_tail_is_empty(arguments):
        assert output.startswith(ZEPHRA_TITLE + b"\r\n")
    elif name in CANNOT_FIRE:
        # Without a keyboard nothing could end the wait: the help screen of an empty tail.
        assert output == help_screen(zephra)
    else:
        # The wait began: its first key read met the end of standard input at once.
        assert output == b""


@pytest.mark.parametrize("arguments", BAD_COMMAND_LINES.values(), ids=BAD_COMMAND_LINES.keys())
def test_morvante_reads_its_count_and_shows_a_screen(morvante, arguments):
    process = start_detached([morvante, *arguments])
    output = read_until(process, MORVANTE_TITLE, START_UP_LIMIT)
    still_waiting = process.poll() is None
    if still_waiting:
        process.send_signal(signal.SIGTERM)
    rest, errors = process.communicate(timeout=START_UP_LIMIT)
    assert MORVANTE_TITLE in output + rest
    assert errors == b""
    # A count of a few seconds may run out before SIGTERM comes.
    assert_not_ended_by_a_fault(process.returncode, {0, -signal.SIGTERM} if still_waiting else {0})


IN_A_TERMINAL = ["control characters", "bytes above 127", "a lone colon",
                 "a very long tail of triggers", "thousands of lone colons",
                 "thousands of random words", "random bytes, long"]


@pytest.mark.parametrize("name", IN_A_TERMINAL)
def test_zephra_waits_in_a_terminal_until_escape(terminal, zephra, name):
    # At 10:20:30 none of these command lines holds a trigger that fires.
    t = terminal([zephra, *BAD_COMMAND_LINES[name]], env=clock_environment("2031-05-04 10:20:30"))
    t.wait_for_text(ZEPHRA_TITLE.decode(), timeout=START_UP_LIMIT)
    assert t.process.poll() is None
    t.type(b"\x1b")
    assert_not_ended_by_a_fault(t.finish(timeout=START_UP_LIMIT), {0})
    assert t.row(1) == ZEPHRA_TITLE.decode()
    assert t.cursor == (21, 1, True)
    assert t.modes_now() == t.modes_before


@pytest.mark.parametrize("arguments", [
    [b"1e9", bytes(range(1, 32)), bytes(range(128, 256))],
    [b"2147483647"] + [b"\x01"] * 25_000,
    [b"0"] * 5_000 + [b"1e9"],
], ids=["then control characters and bytes above 127", "then a long tail", "thousands of words"])
def test_morvante_with_a_huge_count_waits_until_sigterm(terminal, morvante, arguments):
    t = terminal([morvante, *arguments], env=clock_environment("2031-05-04 10:20:30"))
    t.wait_for_text(MORVANTE_TITLE.decode(), timeout=START_UP_LIMIT)
    assert t.process.poll() is None
    t.process.send_signal(signal.SIGTERM)
    assert_not_ended_by_a_fault(t.finish(timeout=START_UP_LIMIT), {-signal.SIGTERM})
    assert t.modes_now() == t.modes_before
