#!/usr/bin/env bash
# Checks the Windows zip: its files, plain ASCII with CR LF line ends in its texts, a README
# without the developers' texts, a version resource in each program (read back by the toolchain's
# resource compiler, windres), its programs no larger than their figures and loaded at a random
# place with no code run from their data (ASLR, high-entropy ASLR and DEP), and, unpacked into a
# folder named "Tools & Scripts", its sample batch file called by another batch file from another
# folder under wine's cmd: it branches on the ERRORLEVEL that zephra sets and then runs morvante.
# Copied away from the programs, it says so and takes no branch; beside a zephra.exe that cannot
# be started (cmd sets ERRORLEVEL 9009), in a folder with parentheses in its name too, it says so
# and takes no branch either. Wine's environment (WINEPREFIX, a running wineserver) comes from the
# caller, .ci/windows.sh.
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
# Blanks, & and parentheses in a folder's name are safe inside quotes only.
unzip -q "$zip" -d "$scratch/Tools & Scripts"
folder="$scratch/Tools & Scripts/$top"
source "$here/line_ends.sh"
for text in README.TXT LICENSE.TXT EXAMPLE.BAT; do
    expect_crlf_line_ends "$folder/$text"
    expect_plain_ascii "$folder/$text"
done
# Written for Windows users: nothing of building, of Debian or of pictures.
! grep -Eiq 'cmake|apt|debian|/dev/null|\.png|\]\(' "$folder/README.TXT" ||
    fail "README.TXT holds developers' texts: $(grep -Ein 'cmake|apt|debian|/dev/null|\.png|\]\(' \
        "$folder/README.TXT")"

"$here/check-sizes.sh" windows "$folder/zephra.exe" "$folder/morvante.exe"
# The programs load at a random place, high above 4 GiB, with no code run from their data.
for program in zephra morvante; do
    characteristics="$(x86_64-w64-mingw32-objdump -p "$folder/$program.exe" |
        sed -n '/^DllCharacteristics/,/^SizeOfStackReserve/p')"
    for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
        grep -qw "$flag" <<<"$characteristics" || fail "$program.exe: no $flag"
    done
done

# Product name, version, description and file name, as Explorer's Properties show them.
version="${top#zephra-morvante-}"
version="${version%-windows-x64}"
words="$(echo "$version.0.0.0" | cut -d. -f1-4 | sed 's/\./, /g')"
for program in zephra morvante; do
    resource="$(x86_64-w64-mingw32-windres -i "$folder/$program.exe" -O rc)" ||
        fail "$program.exe: its resources cannot be read"
    for line in " FILEVERSION $words" "VALUE \"ProductName\", \"zephra and morvante\"" \
                "VALUE \"FileVersion\", \"$version\"" \
                "VALUE \"OriginalFilename\", \"$program.exe\""; do
        [[ "$resource" == *"$line"* ]] || fail "$program.exe: no $line in its resources: $resource"
    done
    [[ "$resource" =~ \"FileDescription\",\ \"[A-Z][^\"]+\" ]] ||
        fail "$program.exe: no description in its resources: $resource"
done

# The second of three times comes a few seconds from now (its window whole within its minute);
# the others are hours away. The clock is read in UTC.
export TZ=UTC
now=$(date +%s)
near=$((now + 4))
if [ $((near % 60)) -gt 50 ]; then near=$((near + 60 - near % 60)); fi
clock() { date -u -d "@$1" +%H:%M:%S; }

windows_path() { echo "Z:${1//\//\\}"; }

# A batch file in the folder elsewhere that calls EXAMPLE.BAT in the folder $1 (wine's own command
# line cannot quote a path for cmd).
mkdir "$scratch/elsewhere"
write_caller() {
    printf '@ECHO OFF\r\nCALL "%s\\EXAMPLE.BAT" %%1 %%2 %%3\r\n' "$(windows_path "$1")" \
        > "$scratch/elsewhere/$2"
}

# Called from another folder. Standard input: a pipe that stays open and never brings a byte, as
# a job without a keyboard.
write_caller "$folder" CALLER.BAT
exec 3< <(sleep 120)
sleeper=$!
output="$(cd "$scratch/elsewhere" && timeout 90 wine cmd /c \
    "$(windows_path "$scratch/elsewhere")\CALLER.BAT" \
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

# Beside a zephra.exe that cannot be started: it says so, runs neither a job nor morvante.
unrunnable="$scratch/Tools & Scripts (x86)"
mkdir "$unrunnable"
cp "$folder/EXAMPLE.BAT" "$folder/morvante.exe" "$unrunnable/"
echo "not a program" > "$unrunnable/zephra.exe"
write_caller "$unrunnable" UNRUNNABLE.BAT
status=0
output="$(cd "$scratch/elsewhere" && timeout 60 wine cmd /c \
    "$(windows_path "$scratch/elsewhere")\UNRUNNABLE.BAT" 08:00:00 </dev/null |
    tr -d '\0')" || status=$?
[[ "$output" == *"zephra.exe could not be started (ERRORLEVEL 9009): no job today."* ]] ||
    fail "EXAMPLE.BAT beside an unrunnable zephra.exe: $output"
[[ "$output" != *" job."* && "$output" != *"Escape"* && "$output" != *"MORVANTE"* ]] ||
    fail "EXAMPLE.BAT beside an unrunnable zephra.exe took a branch: $output"
[ "$status" -eq 1 ] || fail "EXAMPLE.BAT beside an unrunnable zephra.exe ended with $status"
echo "Windows zip: passed"
