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

# Whether a command's whole output holds a line that matches an extended pattern. The output is
# read to its end before it is searched: grep -q in a pipe stops reading at its first match, and
# the command writing on then fails on the closed pipe, which pipefail takes for the pipe's failure.
output_has() {
    local pattern="$1" output
    shift
    output="$("$@")" || fail "$*"
    grep -Eq -- "$pattern" <<<"$output"
}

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
    ! output_has '\.(symtab|debug_)' readelf -S "$root/bin/$program" ||
        fail "bin/$program is not stripped"
    ! output_has ' \.comment ' readelf -SW "$root/bin/$program" ||
        fail "bin/$program has a .comment section"
    # The installed program runs: its help screen, written to a file, starts with its title.
    title="${program^^} Ver 1.0"
    timeout 5 setsid -w "$root/bin/$program" </dev/null >"$scratch/$program.out"
    head -c ${#title} "$scratch/$program.out" | cmp -s - <(printf '%s' "$title") ||
        fail "bin/$program shows no help screen"
done
echo "install_tree: passed"
