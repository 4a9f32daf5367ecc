#!/usr/bin/env bash
# Checks the RPM package that cpack left in PACKAGE_DIR:
#   contents   the file list (rpm -qpl): the package's own files only, no /usr/lib/.build-id
#              links; its requirements: the C library alone, at no newer version than the
#              programs' start routine asks for
#   programs   unpacked with rpm2cpio and cpio into a scratch folder: --version of both programs
#              and a wait of one second of morvante from there
#
#   packaging/test-rpm.sh contents|programs PACKAGE_DIR
set -euo pipefail
check="$1" package_dir="$2"

fail() { echo "FAIL: $*" >&2; exit 1; }

shopt -s nullglob
packages=("$package_dir"/*.rpm)
[ ${#packages[@]} -eq 1 ] || fail "expected one .rpm in $package_dir, found ${#packages[@]}"
rpm="$(realpath "${packages[0]}")"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && rpm2cpio "$rpm" | cpio -idm --quiet)
bin="$scratch/usr/bin"

# The newest GLIBC_ version among a list of them, one a line.
newest() { sort -V | tail -n 1; }

check_contents() {
    local expected listed
    expected="/usr/bin/morvante
/usr/bin/zephra
/usr/share/doc/zephra-morvante
/usr/share/doc/zephra-morvante/LICENSE
/usr/share/doc/zephra-morvante/README.md
/usr/share/man/man1/morvante.1
/usr/share/man/man1/zephra.1"
    listed="$(rpm -qpl "$rpm" | sort)"
    [ "$listed" = "$expected" ] || fail "package files:"$'\n'"$listed"
    rpm -qp --queryformat '%{NAME} %{VERSION} %{LICENSE}\n' "$rpm" |
        grep -qx "zephra-morvante 1.0 MIT" || fail "name, version or licence"

    local requires libraries
    requires="$(rpm -qpR "$rpm")"
    libraries="$(grep -v '^rpmlib(\|^rtld(' <<<"$requires" | sed 's/(.*//' | sort -u)"
    [ "$libraries" = "libc.so.6" ] || fail "requires more than the C library:"$'\n'"$requires"
    # Every program built against a C library of 2.34 or later asks for its start routine at
    # the version of the build machine's library; nothing else may ask for a newer one.
    local asked start program
    asked="$(grep -o 'GLIBC_[0-9.]*' <<<"$requires" | newest)"
    for program in zephra morvante; do
        start="$(objdump -T "$bin/$program" | awk '/ __libc_start_main$/ { print $(NF-1) }' |
            tr -d '()')"
        [ "$(printf '%s\n%s\n' "$asked" "$start" | newest)" = "$start" ] ||
            fail "the package asks for $asked, $program's start routine for $start"
    done
}

check_programs() {
    local program status output
    for program in zephra morvante; do
        output="$(timeout 5 setsid -w "$bin/$program" --version </dev/null)" ||
            fail "$program --version ended with $?"
        [ "$output" = "${program^^} Ver 1.0" ] || fail "$program --version wrote: $output"
    done
    status=0
    output="$(timeout 10 setsid -w "$bin/morvante" 1 </dev/null | tr -d '\r')" || status=$?
    [ "$status" -eq 0 ] || fail "morvante 1 ended with $status"
    [[ "$output" == *$'MORVANTE Ver 1.0\n\nCopyright'* ]] || fail "morvante 1 wrote: $output"
}

case "$check" in
contents) check_contents ;;
programs) check_programs ;;
*) fail "no check named $check" ;;
esac
echo "package_rpm $check: passed"
