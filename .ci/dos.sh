#!/usr/bin/env bash
# The DOS programs: installs DOSBox and the 32-bit C headers when missing, builds ZEPHRA.COM and
# MORVANTE.COM (preset dos), checks that they need no maths coprocessor, builds the Linux
# programs they are compared with (preset default), and runs the DOS tests in a headless DOSBox
# under a time limit; then packs the DOS zip and runs its programs from an unpacked copy in DOSBox.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake make g++ binutils libc6-dev-i386 dosbox faketime python3 python3-pytest unzip)
.ci/install-missing "${packages[@]}"

echo "== DOS build"
cmake --preset dos
cmake --build --preset dos -j2

echo "== no coprocessor instruction in the DOS programs"
tests/dos/no_x87.sh

echo "== Linux programs to compare with"
mapfile -t programs < <(awk '!/^#/ && NF { print $1 }' cmake/programs.txt)
cmake --preset default >/dev/null
cmake --build --preset default -j2 --target "${programs[@]}"

echo "== DOS tests in DOSBox"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout --kill-after=30 600 \
    tests/dos/run.sh </dev/null

echo "== DOS zip"
cpack --config build/dos/CPackConfig.cmake -B build/dos/package
packaging/test-dos-zip.sh build/dos/package/zephra-morvante-1.0-dos.zip
