#!/usr/bin/env bash
# CI of the Windows console build: cross-builds both programs and the unit tests with mingw-w64,
# then runs everything under wine (the unit tests through CTest, the batch files through cmd, the
# programs in a console on a pseudo-terminal), then packs the zip and runs its sample batch file
# from an unpacked copy. Wine gets a prefix of its own in the build folder
# and one wineserver for the whole run.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake make g++-mingw-w64-x86-64 wine64 wine googletest python3 python3-pytest
          python3-pyte unzip)
.ci/install-missing "${packages[@]}"

export WINEPREFIX="$PWD/build/windows/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no offer to install Mono or Gecko
unset DISPLAY WAYLAND_DISPLAY

echo "== wine prefix"
trap 'wineserver -k 2>/dev/null || true' EXIT
mkdir -p "$WINEPREFIX"
wineboot -i 2>/dev/null
# Without a display, wine's null graphics driver: its console needs a desktop to read keys.
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null
# The services of a new prefix come up cleanly only under a fresh server: let the one that made
# the prefix end, then keep one running for the whole run.
timeout 60 wineserver -w || true
wineserver -p
wine cmd /c exit  # its services up before CTest lists the tests, within its five seconds each

echo "== windows: build, unit tests, batch files and console"
cmake --preset windows
cmake --build --preset windows --parallel 2
ctest --preset windows --parallel 2

echo "== windows: zip"
cpack --config build/windows/CPackConfig.cmake -B build/windows/package
packaging/test-windows-zip.sh build/windows/package/zephra-morvante-1.0-windows-x64.zip
