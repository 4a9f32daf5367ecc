#!/usr/bin/env bash
# Fuzzing: installs what the fuzz build needs, builds the fuzz preset and runs every libFuzzer
# target for a bounded time, starting from its seed corpus in fuzz/corpus/<target>/. Fails on
# any crash, sanitizer report, broken invariant, hang or leak. Reads no standard input.
#
#   FUZZ_SECONDS=12 .ci/fuzz.sh      # seconds per target (6 targets)
set -euo pipefail
exec </dev/null
cd "$(dirname "$0")/.."

seconds_per_target="${FUZZ_SECONDS:-12}"

packages=(cmake make clang libclang-rt-14-dev)
.ci/install-missing "${packages[@]}"

echo "== fuzz build"
cmake --preset fuzz
cmake --build --preset fuzz

# Target and the longest input it is given: room for many fields and words where the length
# matters, short where only a few characters are read.
targets=(
    "number_text_fuzzer 128"
    "number_rounding_fuzzer 128"
    "field_split_fuzzer 1024"
    "time_text_fuzzer 16"
    "zephra_command_line_fuzzer 1024"
    "morvante_command_line_fuzzer 128"
)

work="build/fuzz/run"
rm -rf "$work"
failed=()
for entry in "${targets[@]}"; do
    read -r target max_len <<<"$entry"
    echo "== $target (${seconds_per_target} s, inputs up to $max_len bytes)"
    # New inputs go to the scratch corpus (the first directory), never into the repository.
    mkdir -p "$work/$target/corpus" "$work/$target/artifacts"
    if ! "build/fuzz/fuzz/$target" "$work/$target/corpus" "fuzz/corpus/$target" \
        -max_total_time="$seconds_per_target" -max_len="$max_len" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/$target/artifacts/" >"$work/$target/log" 2>&1; then
        failed+=("$target")
        tail -n 60 "$work/$target/log"
        echo "!! $target failed; reproducer(s):" "$work/$target/artifacts/"*
        continue
    fi
    grep -E "DONE|stat::number_of_executed_units|stat::peak_rss_mb" "$work/$target/log"
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "== fuzzing failed: ${failed[*]}"
    exit 1
fi
echo "== fuzzing passed"
