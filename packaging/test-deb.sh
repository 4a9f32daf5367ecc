#!/usr/bin/env bash
# Checks the Debian package that cpack left in PACKAGE_DIR:
#   contents   the file list (dpkg-deb -c), Depends, the manual pages and the changelog as
#              Debian compresses them, the manual pages' footer, the copyright file, stripped
#              programs
#   lintian    lintian's complaints (-I --pedantic): only the missing mail address (the project
#              has none yet), in the Maintainer field and in the changelog
#   hardening  the programs as distributions harden them: PIE, GNU_RELRO, BIND_NOW, the stack
#              protector, no .comment section; and in BUILD_DIR's compile commands,
#              _FORTIFY_SOURCE and the stack protector for every source
#   programs   unpacked with dpkg -x into a scratch folder: both help screens from there
#   options    from there too: --version and the help options of both programs
#
#   packaging/test-deb.sh contents|lintian|programs|options PACKAGE_DIR SOURCE_DIR
#   packaging/test-deb.sh hardening PACKAGE_DIR SOURCE_DIR BUILD_DIR
set -euo pipefail
check="$1" package_dir="$2" source_dir="$3" build_dir="${4:-}"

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

shopt -s nullglob
packages=("$package_dir"/*.deb)
[ ${#packages[@]} -eq 1 ] || fail "expected one .deb in $package_dir, found ${#packages[@]}"
deb="${packages[0]}"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
dpkg -x "$deb" "$scratch/root"
bin="$scratch/root/usr/bin"
doc="$scratch/root/usr/share/doc/zephra-morvante"

check_contents() {
    local expected listed
    expected="./usr/bin/morvante
./usr/bin/zephra
./usr/share/doc/zephra-morvante/README.md
./usr/share/doc/zephra-morvante/changelog.gz
./usr/share/doc/zephra-morvante/copyright
./usr/share/man/man1/morvante.1.gz
./usr/share/man/man1/zephra.1.gz"
    listed="$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)"
    [ "$listed" = "$expected" ] || fail "package files:"$'\n'"$listed"

    output_has '^zephra-morvante$' dpkg-deb -f "$deb" Package || fail "package name"
    output_has '(^|, )libc6 \(>= [0-9.]+\)' dpkg-deb -f "$deb" Depends ||
        fail "Depends: $(dpkg-deb -f "$deb" Depends)"

    local page header compressed version footer changelog
    version="$(dpkg-deb -f "$deb" Version)"
    for compressed in usr/share/man/man1/zephra.1.gz usr/share/man/man1/morvante.1.gz \
        usr/share/doc/zephra-morvante/changelog.gz; do
        # gzip -9n: no name, no time stamp, best compression (flags 0, time 0, extra flags 2).
        header="$(od -An -tx1 -N10 "$scratch/root/$compressed" | tr -d ' ')"
        [ "$header" = "1f8b0800000000000203" ] || fail "$compressed header $header"
    done
    changelog="$(zcat "$doc/changelog.gz")"
    [[ "${changelog%%$'\n'*}" == "zephra-morvante ($version) "* ]] ||
        fail "the changelog does not start with version $version"
    for page in zephra morvante; do
        zcat "$scratch/root/usr/share/man/man1/$page.1.gz" | cmp -s - "$source_dir/man/$page.1" ||
            fail "$page.1.gz is not man/$page.1"
        # The footer names the project and its version, not the system the page is read on.
        footer="$(zcat "$scratch/root/usr/share/man/man1/$page.1.gz" | mandoc -T ascii |
            tail -n 1)"
        [[ "$footer" == "zephra-morvante $version "* ]] || fail "$page.1 footer: $footer"
    done

    grep -qx "Copyright: 2026 the zephra and morvante authors" "$doc/copyright" ||
        fail "copyright holder"
    grep -qx "License: Expat" "$doc/copyright" || fail "copyright licence"
    # The licence's terms, as LICENSE has them, in the copyright file.
    diff <(sed -n '/^License: Expat$/,$p' "$doc/copyright" | tail -n +2 | sed 's/^ //; s/^\.$//') \
        <(sed '1,/^Copyright/d' "$source_dir/LICENSE" | sed '1{/^$/d}') >&2 ||
        fail "the copyright file has not the licence's terms"
    cmp -s "$doc/README.md" "$source_dir/README.md" || fail "README.md"

    local program
    for program in zephra morvante; do
        ! output_has '\.(symtab|debug_)' readelf -S "$bin/$program" || fail "$program not stripped"
    done
}

# Runs an unpacked program with ARGS in a session of its own (no terminal to draw on), standard
# input from the null device and standard output to a file; gives the output file's name.
# Five seconds at most: a command line it takes for times would wait.
run_unpacked() {
    local program="$1"; shift
    local output="$scratch/$program.out"
    local status=0
    timeout 5 setsid -w "$bin/$program" "$@" </dev/null >"$output" || status=$?
    [ "$status" -eq 0 ] || fail "$program $* ended with $status"
    echo "$output"
}

# The help screen: its title first and its last help line last, with CR LF line ends.
expect_help_screen() {
    local program="$1" ending="$2"; shift 2
    local output title="${program^^} Ver 1.0"
    output="$(run_unpacked "$program" "$@")"
    head -c $((${#title} + 4)) "$output" | cmp -s - <(printf '%s\r\n\r\n' "$title") ||
        fail "$program $*: no title line"
    tail -c ${#ending} "$output" | cmp -s - <(printf '%s' "$ending") ||
        fail "$program $*: the help screen does not end with: $ending"
}

zephra_last=$'command line (Ex:  ZEPHRA 00:00:00 03:30:10 12:00:05).\r\n\r\n'
morvante_last=$'(Ex:  MORVANTE 30  - will kill 30 seconds!).\r\n'

check_lintian() {
    local tags
    tags="$(lintian -I --pedantic "$deb" 2>&1 | awk '$1 ~ /^[EWIPX]:$/ { print $1, $3 }' |
        sort)" || true
    [ "$tags" = "E: bogus-mail-host-in-debian-changelog
E: malformed-contact" ] || fail "lintian: $(lintian -I --pedantic "$deb" 2>&1)"
}

check_hardening() {
    local program file
    for program in zephra morvante; do
        file="$bin/$program"
        output_has '^ *Type: *DYN' readelf -hW "$file" ||
            fail "$program is not position-independent"
        output_has 'FLAGS_1.*\bPIE\b' readelf -dW "$file" || fail "$program: no PIE flag"
        output_has ' GNU_RELRO ' readelf -lW "$file" || fail "$program: no GNU_RELRO segment"
        output_has '\(FLAGS\).*\bBIND_NOW\b|\(FLAGS_1\).*\bNOW\b' readelf -dW "$file" ||
            fail "$program: not bound at its start (no BIND_NOW)"
        output_has ' __stack_chk_fail@' readelf --dyn-syms -W "$file" ||
            fail "$program: no stack protector (no __stack_chk_fail)"
        ! output_has ' \.comment ' readelf -SW "$file" || fail "$program has a .comment section"
    done
    # Every source compiled with both: the packed programs show _FORTIFY_SOURCE only where a call
    # needs a check at run time.
    python3 - "$build_dir/compile_commands.json" <<'PYTHON' || fail "compile commands"
import json, re, sys
commands = json.load(open(sys.argv[1]))
for entry in commands:
    command = entry.get("command") or " ".join(entry["arguments"])
    for flag in (r"-D_FORTIFY_SOURCE=[23]\b", r"-fstack-protector-strong\b"):
        if not re.search(flag, command):
            sys.exit(f"{entry['file']}: no {flag}: {command}")
print(f"{len(commands)} compile commands with _FORTIFY_SOURCE and the stack protector")
PYTHON
}

case "$check" in
contents)
    check_contents
    ;;
lintian)
    check_lintian
    ;;
hardening)
    check_hardening
    ;;
programs)
    expect_help_screen zephra "$zephra_last"
    expect_help_screen morvante "$morvante_last"
    ;;
options)
    for option in --help -h '-?' '/?'; do
        expect_help_screen zephra "$zephra_last" "$option"
        expect_help_screen morvante "$morvante_last" "$option"
    done
    for program in zephra morvante; do
        output="$(run_unpacked "$program" --version)"
        cmp -s "$output" <(printf '%s\n' "${program^^} Ver 1.0") ||
            fail "$program --version wrote: $(cat -A "$output")"
    done
    ;;
*)
    fail "no check named $check"
    ;;
esac
echo "package_deb $check: passed"
