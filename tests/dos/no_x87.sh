#!/usr/bin/env bash
# ZEPHRA.COM and MORVANTE.COM run on a 386 or 486SX without a maths coprocessor: their code holds
# no x87 instruction. Disassembles the linked program each image is the flat copy of (checked
# byte for byte) as 16-bit code and lists every x87 instruction in it with its function; fails
# on any, and on a disassembly too short to be the program.
#   tests/dos/no_x87.sh [build folder]      # default: build/dos
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/dos}"

# Image and the linked program it is made from.
programs=(
    "ZEPHRA.COM trigger_waiter/zephra"
    "MORVANTE.COM seconds_waiter/morvante"
)
# Fewer instructions than this is not a whole program: a wrong file or a broken disassembly.
least_instructions=1000

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

failed=0
for entry in "${programs[@]}"; do
    read -r image linked <<<"$entry"
    for file in "$build/$image" "$build/$linked"; do
        if [ ! -f "$file" ]; then
            echo "!! $file is missing (build the dos preset first)"
            exit 1
        fi
    done
    objcopy -O binary "$build/$linked" "$scratch/$image"
    if ! cmp -s "$scratch/$image" "$build/$image"; then
        echo "!! $image is not the flat copy of $linked"
        failed=1
        continue
    fi
    # Every x87 mnemonic starts with "f" (fwait included); "fs" alone is a segment prefix.
    objdump -d -C --no-show-raw-insn -M i8086 "$build/$linked" | awk -v image="$image" \
        -v least="$least_instructions" -v report="$scratch/$image.x87" '
        /^[0-9a-f]+ <.*>:$/ { function_name = substr($0, index($0, "<")); next }
        /^ *[0-9a-f]+:\t/ {
            split($0, columns, "\t")
            split(columns[2], words, " ")
            ++instructions
            if (words[1] ~ /^f/ && words[1] != "fs") {
                ++x87
                print "   " function_name " " columns[1] " " columns[2] >report
            }
        }
        END {
            if (instructions < least) {
                print "!! " image ": only " instructions + 0 " instructions disassembled"
                exit 1
            }
            if (x87 > 0) {
                print "!! " image ": " x87 " x87 instructions"
                exit 1
            }
            print "ok " image ": " instructions " instructions, no x87"
        }' || failed=1
    if [ -s "$scratch/$image.x87" ]; then
        cat "$scratch/$image.x87"
    fi
done
exit "$failed"
