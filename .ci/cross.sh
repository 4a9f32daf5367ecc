#!/usr/bin/env bash
# CI of the cross builds: the build host's programs first (build/default, the reference the cross
# builds' output is compared with), then armhf, i686, arm64 and s390x side by side, each
# configured with its preset, built, and tested with CTest: the unit tests and the program tests
# against the simulated console, and the cases compared with the reference, run under qemu-user
# (the i686 ones on the x86-64 kernel itself). Each architecture's output goes to
# build/<arch>/cross.log, shown in full when it fails.
#   bash .ci/cross.sh [ARCH ...]
set -euo pipefail
cd "$(dirname "$0")/.."

architectures=("$@")
[ ${#architectures[@]} -gt 0 ] || architectures=(armhf i686 arm64 s390x)

packages=(googletest qemu-user binutils tzdata
          g++-arm-linux-gnueabihf g++-i686-linux-gnu g++-aarch64-linux-gnu g++-s390x-linux-gnu)
tools/install-test-packages
.ci/install-missing "${packages[@]}"

mapfile -t programs < <(awk '!/^#/ && NF { print $1 }' cmake/programs.txt)

echo "== cross: the build host's programs, to compare with"
cmake --preset default >/dev/null
cmake --build --preset default --target "${programs[@]}" shifted_clock simulated_run >/dev/null

# Configures, builds and tests one architecture; its output to build/ARCH/cross.log.
build_and_test() {
    local architecture="$1"
    mkdir -p "build/$architecture"
    {
        cmake --preset "$architecture" &&
            cmake --build --preset "$architecture" &&
            ctest --preset "$architecture"
    } >"build/$architecture/cross.log" 2>&1
}

echo "== cross: ${architectures[*]}, side by side"
declare -A jobs=()
for architecture in "${architectures[@]}"; do
    build_and_test "$architecture" &
    jobs[$architecture]=$!
done

failed=()
for architecture in "${architectures[@]}"; do
    if wait "${jobs[$architecture]}"; then
        echo "-- $architecture: $(grep -a 'tests passed' "build/$architecture/cross.log")"
    else
        failed+=("$architecture")
        echo "-- $architecture failed; build/$architecture/cross.log:"
        cat "build/$architecture/cross.log"
    fi
done
echo "-- cross: ${SECONDS} s"
echo "cross: $((${#architectures[@]} - ${#failed[@]})) passed, ${#failed[@]} failed"
[ ${#failed[@]} -eq 0 ]
