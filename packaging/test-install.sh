#!/usr/bin/env bash
# Checks `cmake --install` of BUILD_DIR: with a prefix, DESTDIR and --strip it puts the programs
# in bin/, the manual pages in share/man/man1/ and README and LICENSE in share/doc/, and the
# programs it installs carry no symbols, debug information or .comment section.
#
#   packaging/test-install.sh BUILD_DIR SCRATCH_DIR
set -euo pipefail
build_dir="$1" scratch="$2"
prefix=/opt/zephra-morvante

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$scratch"
DESTDIR="$scratch/stage" cmake --install "$build_dir" --prefix "$prefix" --strip >/dev/null

root="$scratch/stage$prefix"
expected="bin/morvante
bin/zephra
share/doc/zephra-morvante/LICENSE
share/doc/zephra-morvante/README.md
share/man/man1/morvante.1
share/man/man1/zephra.1"
installed="$(cd "$root" && find . -type f | sed 's|^\./||' | sort)"
[ "$installed" = "$expected" ] || fail "installed files:"$'\n'"$installed"
[ -z "$(find "$scratch/stage" -mindepth 1 -maxdepth 1 ! -name opt)" ] ||
    fail "files outside DESTDIR$prefix"

for program in zephra morvante; do
    [ -x "$root/bin/$program" ] || fail "bin/$program is not executable"
    ! readelf -S "$root/bin/$program" | grep -Eq '\.(symtab|debug_)' ||
        fail "bin/$program is not stripped"
    ! readelf -SW "$root/bin/$program" | grep -q ' \.comment ' ||
        fail "bin/$program has a .comment section"
    # The installed program runs: its help screen, written to a file, starts with its title.
    title="${program^^} Ver 1.0"
    timeout 5 setsid -w "$root/bin/$program" </dev/null >"$scratch/$program.out"
    head -c ${#title} "$scratch/$program.out" | cmp -s - <(printf '%s' "$title") ||
        fail "bin/$program shows no help screen"
done
echo "install_tree: passed"
