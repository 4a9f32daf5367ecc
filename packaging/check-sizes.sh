#!/usr/bin/env bash
# Fails when a shipped program is more than a tenth larger than its figure in
# packaging/program-sizes.txt, and prints both numbers for each program. The programs are given
# as shipped (stripped); each is looked up by its platform and its file name.
#
#   packaging/check-sizes.sh PLATFORM PROGRAM...
set -euo pipefail
platform="$1"; shift
figures="$(cd "$(dirname "$0")" && pwd)/program-sizes.txt"

failed=0
for program in "$@"; do
    name="$(basename "$program")"
    figure="$(awk -v platform="$platform" -v name="$name" \
        '$1 == platform && $2 == name { print $3 }' "$figures")"
    if [ -z "$figure" ]; then
        echo "FAIL: no figure for $platform $name in $figures" >&2
        failed=1
        continue
    fi
    size="$(stat -c %s "$program")"
    limit=$((figure + figure / 10))
    if [ "$size" -gt "$limit" ]; then
        echo "FAIL: $platform $name: $size bytes, its figure $figure (at most $limit)" >&2
        failed=1
    else
        echo "$platform $name: $size bytes, its figure $figure (at most $limit)"
    fi
done
exit "$failed"
