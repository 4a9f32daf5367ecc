#!/usr/bin/env bash
# Builds the release programs twice, in two build folders at different places, packs each build
# as a Debian and an RPM package with the same SOURCE_DATE_EPOCH, and checks that the two builds'
# packages are the same byte for byte; then checks the packed programs' sizes against their
# figures (packaging/check-sizes.sh).
#
#   packaging/test-reproducible.sh SOURCE_DIR SCRATCH_DIR
set -euo pipefail
source_dir="$1" scratch="$2"
export SOURCE_DATE_EPOCH=1767225600  # 2026-01-01 00:00:00 UTC

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$scratch"
folders=("$scratch/one" "$scratch/another/build")
mapfile -t programs < <(awk '!/^#/ && NF { print $1 }' "$source_dir/cmake/programs.txt")
build() {
    local folder="$1"
    cmake --preset release -S "$source_dir" -B "$folder" >"$folder.log" 2>&1 &&
        cmake --build "$folder" -j2 --target "${programs[@]}" >>"$folder.log" 2>&1 ||
        { cat "$folder.log" >&2; return 1; }
}
pack() {
    local folder="$1"
    (cd "$folder" && cpack -G "DEB;RPM" -B "$folder/packages") >>"$folder.log" 2>&1 ||
        { cat "$folder.log" >&2; return 1; }
}
mkdir -p "$scratch/another"
build "${folders[0]}" & first=$!
build "${folders[1]}" & second=$!
wait "$first" || fail "the first build"
wait "$second" || fail "the second build"
# One after the other, in different seconds: the clock's time must not reach the packages.
pack "${folders[0]}" || fail "the first packing"
sleep 1.1
pack "${folders[1]}" || fail "the second packing"

for kind in deb rpm; do
    packages=()
    for folder in "${folders[@]}"; do
        packages+=("$(echo "$folder"/packages/*."$kind")")
    done
    cmp "${packages[@]}" || fail "the two .$kind packages differ"
    echo "the two .$kind packages are the same: $(sha256sum <"${packages[0]}" | cut -c1-16)"
done

dpkg -x "${folders[0]}"/packages/*.deb "$scratch/root"
"$(dirname "$0")/check-sizes.sh" "linux-$(uname -m)" "$scratch/root/usr/bin/zephra" \
    "$scratch/root/usr/bin/morvante"
echo "reproducible packages: passed"
