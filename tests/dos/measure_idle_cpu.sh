#!/usr/bin/env bash
# Measures the host processor time DOSBox takes while ZEPHRA.COM waits, with the idle calls of
# the DOS console (build/dos) and without them (build/dos-busy, built here with
# DOS_IDLE_CALLS=OFF), at DOSBox's default speed and at full speed. Not a test: it prints.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
cmake -S . -B build/dos-busy --toolchain cmake/dos-com.cmake -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DBUILD_TESTING=OFF -DDOS_IDLE_CALLS=OFF >/dev/null
cmake --build build/dos-busy -j2 --target zephra_com >/dev/null

seconds=10
ticks=$(getconf CLK_TCK)

cpu_time() {  # user + system ticks of a process
    awk '{print $14 + $15}' "/proc/$1/stat"
}

measure() {  # build folder, DOSBox cycles setting
    local folder
    folder=$(mktemp -d)
    cp "$1/ZEPHRA.COM" "$folder/"
    printf '@ECHO OFF\r\nZEPHRA 03:33:33\r\n' >"$folder/WAIT.BAT"
    sed -e "s|@FOLDER@|$folder|" -e "s|@BATCH@|WAIT.BAT|" -e "s|@CYCLES@|$2|" \
        tests/dos/dosbox.conf.in >"$folder/dosbox.conf"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy dosbox -conf "$folder/dosbox.conf" \
        </dev/null >/dev/null 2>&1 &
    local pid=$!
    sleep 3  # past DOSBox's start
    local before after
    before=$(cpu_time $pid)
    sleep $seconds
    after=$(cpu_time $pid)
    kill $pid
    wait $pid 2>/dev/null || true
    rm -rf "$folder"
    echo "$(( (after - before) * 100 / (ticks * seconds) ))%"
}

for cycles in auto max; do
    echo "cycles=$cycles: with idle calls $(measure build/dos $cycles)," \
        "without $(measure build/dos-busy $cycles) of one host core"
done
