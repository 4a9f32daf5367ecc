#!/usr/bin/env bash
# Takes the README's pictures: each program's screen in a real xterm (80 by 25) on a virtual X
# display, with the clock set by faketime so that the pictures show a chosen time. Not run by CI;
# needs xvfb, xterm, x11-utils, imagemagick, faketime and fonts-dejavu-core.
#
#   packaging/screenshots.sh [BUILD_DIR]     (default build/release; writes docs/*.png)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "${1:-$root/build/release}")"
docs="$root/docs"
display=":$((90 + RANDOM % 100))"

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
sleep 1

# shot PNG SECONDS_IN START COMMAND...: runs COMMAND in an xterm with the clock starting at
# START (local time) and photographs the window SECONDS_IN seconds later.
shot() {
    local png="$1" seconds_in="$2" start="$3"; shift 3
    local title="shot-$RANDOM"
    DISPLAY="$display" xterm -title "$title" -geometry 80x25+0+0 -bw 0 \
        -fa "DejaVu Sans Mono" -fs 12 -bg "#1c1c1c" -fg "#d0d0d0" -cr "#d0d0d0" \
        -xrm "XTerm*internalBorder: 8" \
        -e faketime -f "@$start" "$@" &
    local xterm=$!
    sleep "$seconds_in"
    local window
    window="$(DISPLAY="$display" xwininfo -name "$title" | awk '/Window id:/ { print $4 }')"
    DISPLAY="$display" import -window "$window" "$docs/$png"
    kill "$xterm" 2>/dev/null || true
    wait "$xterm" 2>/dev/null || true
    echo "docs/$png"
}

mkdir -p "$docs"
# zephra waiting for noon: its panel at the first place, the time line counting.
shot zephra-wait.png 3 "2026-01-05 11:59:20" \
    sh -c "'$build/trigger_waiter/zephra' 12:00:00 12:30:00 17:00:00; sleep 30"
# The same wait a moment after noon: the fired message, the shell's turn on row 3.
shot zephra-fired.png 4 "2026-01-05 11:59:58" \
    sh -c "'$build/trigger_waiter/zephra' 12:00:00 12:30:00 17:00:00; sleep 30"
# morvante five seconds into a wait, after the minute turned: the panel at its second place.
shot morvante-wait.png 5 "2026-01-05 08:14:57" \
    sh -c "'$build/seconds_waiter/morvante' 300; sleep 30"
