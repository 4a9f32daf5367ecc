#!/usr/bin/env bash
# Runs the DOS tests: ZEPHRA.COM and MORVANTE.COM (build/dos) in a headless DOSBox, compared
# with the Linux build (build/default). Other folders: DOS_PROGRAM_DIR and PROGRAM_DIR.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
export DOS_PROGRAM_DIR="${DOS_PROGRAM_DIR:-$root/build/dos}"
export PROGRAM_DIR="${PROGRAM_DIR:-$root/build/default}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd "$root"
exec /usr/bin/python3 -m pytest -p no:cacheprovider -q "$here" "$@"
