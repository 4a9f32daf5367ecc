#!/usr/bin/env bash
# Checks the DOS zip: its layout (BIN\, DOC\ZEPHRA\, APPINFO\, 8.3 names in upper case), plain
# ASCII with CR LF line ends in its texts, its programs no larger than their figures, a README
# that says how to run BIN\ from anywhere, and, unpacked as a DOSBox drive C:, both help screens
# run from BIN\ with ERRORLEVEL 0.
#
#   packaging/test-dos-zip.sh ZIP
set -euo pipefail
zip="$(realpath "$1")"
root="$(cd "$(dirname "$0")/.." && pwd)"
here="$root/packaging"

fail() { echo "FAIL: $*" >&2; exit 1; }

expected="APPINFO/ZEPHRA.LSM
BIN/MORVANTE.COM
BIN/ZEPHRA.COM
DOC/ZEPHRA/LICENSE.TXT
DOC/ZEPHRA/README.TXT"
listed="$(zipinfo -1 "$zip" | grep -v '/$' | sort)"
[ "$listed" = "$expected" ] || fail "zip files:"$'\n'"$listed"
while IFS=/ read -ra parts; do
    for part in "${parts[@]}"; do
        [[ "$part" =~ ^[A-Z0-9_-]{1,8}(\.[A-Z0-9_-]{1,3})?$ ]] || fail "not an 8.3 name: $part"
    done
done <<<"$listed"

drive="$(mktemp -d)"
trap 'rm -rf "$drive"' EXIT
unzip -q "$zip" -d "$drive"
source "$here/line_ends.sh"
for text in DOC/ZEPHRA/README.TXT DOC/ZEPHRA/LICENSE.TXT APPINFO/ZEPHRA.LSM; do
    expect_crlf_line_ends "$drive/$text"
    expect_plain_ascii "$drive/$text"
done
"$here/check-sizes.sh" dos "$drive/BIN/ZEPHRA.COM" "$drive/BIN/MORVANTE.COM"
grep -q 'PATH' "$drive/DOC/ZEPHRA/README.TXT" || fail "the README does not say how to use BIN\\"
grep -q $'^Version: *1.0\r$' "$drive/APPINFO/ZEPHRA.LSM" || fail "LSM entry without its version"

# The batch file writes each program's help screen to a file and what ERRORLEVEL said.
cp "$here/dos/HELPRUN.BAT" "$drive/"
sed -e "s|@FOLDER@|$drive|" -e "s|@BATCH@|HELPRUN.BAT|" -e "s|@CYCLES@|auto|" \
    "$root/tests/dos/dosbox.conf.in" >"$drive/dosbox.conf"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout --kill-after=10 90 \
    dosbox -conf "$drive/dosbox.conf" </dev/null >"$drive/dosbox.log" 2>&1 ||
    fail "DOSBox did not finish: $(tail -n 20 "$drive/dosbox.log")"

[ -f "$drive/RESULT.TXT" ] || fail "the batch file did not run: $(tail -n 20 "$drive/dosbox.log")"
result="$(tr -d '\r' <"$drive/RESULT.TXT")"
[ "$result" = $'ZEPHRA ZERO\nMORVANTE ZERO' ] || fail "ERRORLEVELs: $result"
head -c 18 "$drive/ZHELP.TXT" | cmp -s - <(printf 'ZEPHRA Ver 1.0\r\n\r\n') ||
    fail "ZEPHRA wrote no help screen"
grep -q $'^command line (Ex:  ZEPHRA 00:00:00 03:30:10 12:00:05).\r$' "$drive/ZHELP.TXT" ||
    fail "ZEPHRA's help screen without its last line"
head -c 20 "$drive/MHELP.TXT" | cmp -s - <(printf 'MORVANTE Ver 1.0\r\n\r\n') ||
    fail "MORVANTE wrote no help screen"
grep -q $'^(Ex:  MORVANTE 30  - will kill 30 seconds!).\r$' "$drive/MHELP.TXT" ||
    fail "MORVANTE's help screen without its last line"
echo "DOS zip: passed"
