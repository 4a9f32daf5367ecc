#!/usr/bin/env bash
# Checks the Windows zip: its files, CR LF line ends in its texts, and, unpacked into a scratch
# folder, its sample batch file run by wine's cmd: it branches on the ERRORLEVEL that zephra sets
# and then runs morvante. Wine's environment (WINEPREFIX, a running wineserver) comes from the
# caller, .ci/windows.sh.
#
#   packaging/test-windows-zip.sh ZIP
set -euo pipefail
zip="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
top="$(basename "$zip" .zip)"

fail() { echo "FAIL: $*" >&2; exit 1; }

expected="$top/EXAMPLE.BAT
$top/LICENSE.txt
$top/README.txt
$top/morvante.exe
$top/zephra.exe"
listed="$(zipinfo -1 "$zip" | grep -v '/$' | sort)"
[ "$listed" = "$expected" ] || fail "zip files:"$'\n'"$listed"

scratch="$(mktemp -d)"
sleeper=""
trap '[ -z "$sleeper" ] || kill "$sleeper" 2>/dev/null; rm -rf "$scratch"' EXIT
unzip -q "$zip" -d "$scratch"
folder="$scratch/$top"
source "$here/line_ends.sh"
for text in README.txt LICENSE.txt EXAMPLE.BAT; do
    expect_crlf_line_ends "$folder/$text"
done

# The second of three times comes a few seconds from now (its window whole within its minute);
# the others are hours away. The clock is read in UTC.
export TZ=UTC
now=$(date +%s)
near=$((now + 4))
if [ $((near % 60)) -gt 50 ]; then near=$((near + 60 - near % 60)); fi
clock() { date -u -d "@$1" +%H:%M:%S; }

# Standard input: a pipe that stays open and never brings a byte, as a job without a keyboard.
exec 3< <(sleep 120)
sleeper=$!
output="$(cd "$folder" && timeout 90 wine cmd /c EXAMPLE.BAT "$(clock $((now + 21600)))" \
    "$(clock "$near")" "$(clock $((now + 43200)))" <&3 | tr -d '\0')" ||
    fail "EXAMPLE.BAT did not finish: $output"

[[ "$output" == *"ERRORLEVEL set to  2"* ]] || fail "zephra did not fire the second time: $output"
[[ "$output" == *$'Noon job.\r\n'* ]] || fail "EXAMPLE.BAT took another branch: $output"
[[ "$output" == *"MORVANTE Ver 1.0"* ]] || fail "morvante showed no end screen: $output"
[[ "$output" != *"Morning job."* && "$output" != *"Evening job."* ]] ||
    fail "EXAMPLE.BAT took more than one branch: $output"
echo "Windows zip: passed"
