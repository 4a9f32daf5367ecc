#!/usr/bin/env bash
# Checks the Windows zip: its files, plain ASCII with CR LF line ends in its texts, a README
# without the developers' texts, and, unpacked into a scratch folder, its sample batch file run by
# wine's cmd from another folder: it branches on the ERRORLEVEL that zephra sets and then runs
# morvante; copied away from the programs, it says so and takes no branch. Wine's environment
# (WINEPREFIX, a running wineserver) comes from the caller, .ci/windows.sh.
#
#   packaging/test-windows-zip.sh ZIP
set -euo pipefail
zip="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
top="$(basename "$zip" .zip)"

fail() { echo "FAIL: $*" >&2; exit 1; }

expected="$top/EXAMPLE.BAT
$top/LICENSE.TXT
$top/README.TXT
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
for text in README.TXT LICENSE.TXT EXAMPLE.BAT; do
    expect_crlf_line_ends "$folder/$text"
    expect_plain_ascii "$folder/$text"
done
# Written for Windows users: nothing of building, of Debian or of pictures.
! grep -Eiq 'cmake|apt|debian|/dev/null|\.png|\]\(' "$folder/README.TXT" ||
    fail "README.TXT holds developers' texts: $(grep -Ein 'cmake|apt|debian|/dev/null|\.png|\]\(' \
        "$folder/README.TXT")"

# The second of three times comes a few seconds from now (its window whole within its minute);
# the others are hours away. The clock is read in UTC.
export TZ=UTC
now=$(date +%s)
near=$((now + 4))
if [ $((near % 60)) -gt 50 ]; then near=$((near + 60 - near % 60)); fi
clock() { date -u -d "@$1" +%H:%M:%S; }

windows_path() { echo "Z:${1//\//\\}"; }

# Started from another folder. Standard input: a pipe that stays open and never brings a byte,
# as a job without a keyboard.
mkdir "$scratch/elsewhere"
exec 3< <(sleep 120)
sleeper=$!
output="$(cd "$scratch/elsewhere" && timeout 90 wine cmd /c "$(windows_path "$folder")\EXAMPLE.BAT" \
    "$(clock $((now + 21600)))" "$(clock "$near")" "$(clock $((now + 43200)))" <&3 |
    tr -d '\0')" || fail "EXAMPLE.BAT did not finish: $output"

[[ "$output" == *"ERRORLEVEL set to  2"* ]] || fail "zephra did not fire the second time: $output"
[[ "$output" == *$'Noon job.\r\n'* ]] || fail "EXAMPLE.BAT took another branch: $output"
[[ "$output" == *"MORVANTE Ver 1.0"* ]] || fail "morvante showed no end screen: $output"
[[ "$output" != *"Morning job."* && "$output" != *"Evening job."* ]] ||
    fail "EXAMPLE.BAT took more than one branch: $output"

# Away from the programs it names the folder they must lie in, and runs no job.
cp "$folder/EXAMPLE.BAT" "$scratch/elsewhere/"
status=0
output="$(cd "$scratch" && timeout 60 wine cmd /c "$(windows_path "$scratch/elsewhere")\EXAMPLE.BAT" \
    </dev/null | tr -d '\0')" || status=$?
[[ "$output" == *"zephra.exe and morvante.exe must lie beside EXAMPLE.BAT"* ]] ||
    fail "EXAMPLE.BAT without the programs: $output"
[[ "$output" != *" job"* ]] || fail "EXAMPLE.BAT without the programs took a branch: $output"
[ "$status" -eq 1 ] || fail "EXAMPLE.BAT without the programs ended with $status"
echo "Windows zip: passed"
