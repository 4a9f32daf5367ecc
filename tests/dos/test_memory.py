"""ZEPHRA.COM and MORVANTE.COM in memory blocks of 20 to 62 KB, as resident programs or LOADFIX
leave them, with a marked block right above (MEMHOLE.COM). A program either refuses with "Not
enough memory" and its exit code, or runs as it always does; either way the marked block is as
intact afterwards as after a .COM that does nothing (DOSBox itself writes the top words of a
.COM's segment). The hole is painted beforehand, so what a run changed in it shows how much heap
and stack it took, which must lie within what the startup asks of a block."""

import re
import shutil
import struct

from conftest import DOS_DIR, HERE, clock_text, linux_output, quiet_time, with_time_lines_merged

# KB. A program's smallest hole still holds its image, which DOS would refuse to load into a block
# too small for it with 512 bytes to spare (ZEPHRA.COM takes 21 KB), but not its heap and stack;
# NOTHING.COM runs in every hole of either program.
HOLE_SIZES = {"ZEPHRA.COM": (22, 23, 26, 30, 36, 48, 62),
              "MORVANTE.COM": (21, 23, 26, 30, 36, 48, 62)}
HOLE_SIZES["NOTHING.COM"] = tuple(sorted(set().union(*HOLE_SIZES.values())))
NOT_ENOUGH_MEMORY = b"Not enough memory\r\n"
FAILURE_CODE = {"ZEPHRA.COM": 0, "MORVANTE.COM": 1}
# Does nothing and ends: MOV AX,4C00h; INT 21h.
NOTHING = b"\xB8\x00\x4C\xCD\x21"
# The longest command line DOS passes, one word of 126 colons: 127 fields to split.
COLONS = b":" * 126


def paint(offset):
    """The pattern MEMHOLE paints at each byte of what it dumps."""
    return ((offset * 0x9D) ^ (offset >> 7) ^ 0xA5) & 0xFF


def link_symbol(program, name):
    text = (DOS_DIR / "dos" / f"{program}.map").read_text()
    return int(re.search(r"(0x[0-9a-f]+)\s+" + name + " = ", text).group(1), 16)


class HoleRun:
    """What one run left in the hole and after it, from MEMHOLE's dump."""

    def __init__(self, dump, image):
        assert dump[:4] == b"HOLE"
        self.hole, self.marked, paragraphs = struct.unpack("<3H", dump[4:10])
        self.memory = dump[10:]
        self.hole_end = paragraphs * 16
        # The program's segment prefix: INT 20h at its start and the image 100h after it.
        self.psp = next(o for o in range(0, self.hole_end, 16)
                        if self.memory[o:o + 2] == b"\xCD\x20"
                        and self.memory[o + 0x100:o + 0x100 + len(image[:16])] == image[:16])
        top = struct.unpack("<H", self.memory[self.psp + 2:self.psp + 4])[0]
        assert top - self.hole == paragraphs, "the program did not get the hole"
        self.block = self.hole_end - self.psp  # bytes, from the segment's start
        header = range(self.hole_end, self.hole_end + 16)
        self.changed = [i - self.psp for i, byte in enumerate(self.memory)
                        if i not in header and byte != paint(i)]

    def marked_header(self):
        """Type, owner and size of the marked block's header."""
        return self.memory[self.hole_end:self.hole_end + 5]

    def changed_outside(self):
        return {i for i in self.changed if i >= self.block}

    def heap_and_stack(self, bss_end):
        """The heap and stack bytes the run took: below and above the longest stretch that
        kept its paint between the end of .bss and the end of the block."""
        inside = [i for i in self.changed if bss_end - 1 <= i < self.block]
        gap, low = max((inside[k + 1] - inside[k], k) for k in range(len(inside) - 1))
        return inside[low] + 1 - bss_end, self.block - inside[low + 1]


def run_in_holes(dos, folder, cases):
    """Runs each case (name, program, arguments, Escape first) in a hole of every size."""
    shutil.copy(HERE / "HOLERUN.BAT", folder)
    (folder / "NOTHING.COM").write_bytes(NOTHING)
    (folder / "COLONS.TXT").write_bytes(COLONS)
    lines = ["@ECHO OFF"]
    for name, program, arguments, escape in cases:
        for size in HOLE_SIZES[program]:
            if escape:
                lines.append("PUTESC")
            lines.append(f"CALL HOLERUN.BAT {name}{size} {size} {program} {arguments}".rstrip())
    (folder / "HOLES.BAT").write_text("\r\n".join(lines) + "\r\n")
    # As fast as DOSBox can: MEMHOLE paints and reads back up to 126 KB a run.
    run = dos("HOLES.BAT", cycles="max")
    codes = dict(line.split(" ", 1) for line in run.result())
    return run, codes


def expect_runs_within_their_blocks(run, codes, cases, expected_output):
    """Each case refuses in the smaller holes and runs in the larger ones (expected_output: the
    exit code and the standard output, time lines merged), and the marked block is as intact as
    after NOTHING.COM in a hole of the same size."""
    nothing = {size: HoleRun(run.file(f"N{size}.BIN"), NOTHING)
               for size in HOLE_SIZES["NOTHING.COM"]}
    for name, program, arguments, _ in cases:
        outcomes = set()
        image = (DOS_DIR / program).read_bytes()
        bss_end = link_symbol(program, "__bss_end")
        heap_need = link_symbol(program, "__heap_need")
        stack_need = link_symbol(program, "__stack_need")
        for size in HOLE_SIZES[program]:
            key = f"{name}{size}"
            hole = HoleRun(run.file(f"{key}.BIN"), image)
            reference = nothing[size]
            assert hole.changed_outside() <= reference.changed_outside(), key
            assert hole.marked_header() == reference.marked_header(), key
            output, error = run.file(f"{key}.OUT"), run.file(f"{key}.ERR")
            if hole.block < bss_end + heap_need + stack_need:
                assert (codes[key], output, error) == (
                    str(FAILURE_CODE[program]), b"", NOT_ENOUGH_MEMORY), key
                outcomes.add("refused")
                continue
            code, text = expected_output[name]
            assert codes[key] == str(code), key
            assert error == b"", key
            assert with_time_lines_merged(output) == text, key
            heap, stack = hole.heap_and_stack(bss_end)
            assert heap <= heap_need and stack <= stack_need, (key, heap, stack)
            print(f"{key}: heap {heap} of {heap_need}, stack {stack} of {stack_need}")
            outcomes.add("ran")
        assert outcomes == {"refused", "ran"}, f"{name}: the sizes do not cross its need"


def test_help_screens_end_screens_and_escaped_waits(dos, tmp_path):
    cases = [
        ("ZH", "ZEPHRA.COM", "", False),
        ("ZE", "ZEPHRA.COM", "23:00:00", True),
        ("ZC", "ZEPHRA.COM", "@COLONS.TXT", True),
        ("MH", "MORVANTE.COM", "", False),
        ("MN", "MORVANTE.COM", "-1", False),
        ("N", "NOTHING.COM", "", False),
    ]
    run, codes = run_in_holes(dos, tmp_path, cases)
    escaped = linux_output("zephra", ["23:00:00"], keys=b"\x1b")
    expected = {
        "ZH": (0, linux_output("zephra")),
        "ZE": (0, escaped),
        "ZC": (0, escaped),
        "MH": (0, linux_output("morvante")),
        "MN": (0, linux_output("morvante", ["-1"])),
    }
    merged = {name: (code, with_time_lines_merged(text)) for name, (code, text) in expected.items()}
    expect_runs_within_their_blocks(run, codes, cases[:-1], merged)


def test_a_countdown_and_a_fired_trigger(dos, tmp_path):
    # The trigger's window of ten clock readings holds every run of ZEPHRA: they come first.
    now = quiet_time(44)
    trigger = clock_text(now)
    cases = [
        ("ZF", "ZEPHRA.COM", trigger, False),
        ("MW", "MORVANTE.COM", "2", False),
        ("N", "NOTHING.COM", "", False),
    ]
    fired = linux_output("zephra", [trigger])
    assert fired.endswith(b"ERRORLEVEL set to  1")
    run, codes = run_in_holes(dos, tmp_path, cases)
    expected = {
        "ZF": (1, with_time_lines_merged(fired)),
        "MW": (0, with_time_lines_merged(linux_output("morvante", ["2"]))),
    }
    expect_runs_within_their_blocks(run, codes, cases[:-1], expected)
