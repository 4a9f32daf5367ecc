#!/usr/bin/env bash
# Checks the RPM package that cpack left in PACKAGE_DIR:
#   contents   the file list (rpm -qpl): the package's own files only, no /usr/lib/.build-id
#              links, LICENSE marked as the licence (rpm -qpL); the manual pages compressed as RPM-based systems compress them; the
#              summary, the description (the Debian package's) and the changelog (the
#              project's, packaging/debian/changelog); its requirements: the C library alone, at
#              no newer version than the programs' start routine asks for
#   rpmlint    rpmlint's complaints (with packaging/rpmlint.toml, which says why it leaves out
#              the URL and the manual pages): only that the package is not signed, which takes
#              a key the project, without a mail address yet, does not have
#   programs   unpacked with rpm2cpio and cpio into a scratch folder: --version of both programs
#              and a wait of one second of morvante from there
#
#   packaging/test-rpm.sh contents|rpmlint|programs PACKAGE_DIR SOURCE_DIR
set -euo pipefail
check="$1" package_dir="$2" source_dir="$3"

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
/usr/share/man/man1/morvante.1.gz
/usr/share/man/man1/zephra.1.gz"
    listed="$(rpm -qpl "$rpm" | sort)"
    [ "$listed" = "$expected" ] || fail "package files:"$'\n'"$listed"
    [ "$(rpm -qpL "$rpm")" = "/usr/share/doc/zephra-morvante/LICENSE" ] ||
        fail "licence files: $(rpm -qpL "$rpm")"
    rpm -qp --queryformat '%{NAME} %{VERSION} %{LICENSE}\n' "$rpm" |
        grep -qx "zephra-morvante 1.0 MIT" || fail "name, version or licence"

    local page header
    for page in zephra morvante; do
        # gzip -9n: no name, no time stamp, best compression (flags 0, time 0, extra flags 2).
        header="$(od -An -tx1 -N10 "$scratch/usr/share/man/man1/$page.1.gz" | tr -d ' ')"
        [ "$header" = "1f8b0800000000000203" ] || fail "$page.1.gz header $header"
        zcat "$scratch/usr/share/man/man1/$page.1.gz" | cmp -s - "$source_dir/man/$page.1" ||
            fail "$page.1.gz is not man/$page.1"
    done

    local summary description
    summary="$(rpm -qp --queryformat '%{SUMMARY}' "$rpm")"
    [ "$summary" = "Wait for a time of day or a number of seconds in shell scripts and batch \
files" ] || fail "summary: $summary"
    description="$(rpm -qp --queryformat '%{DESCRIPTION}' "$rpm")"
    [ "$description" = "zephra waits until the time of day reaches one of the times on its
command line and ends with that time's number as its exit code; morvante waits
a number of seconds. Both show a clock panel while they wait." ] || fail "description: $description"

    # The changelog: an entry for each of the project's, newest first, the newest with the
    # package's version and release; the lines of the entries are the project's.
    local changelog newest date project="$source_dir/packaging/debian/changelog"
    changelog="$(rpm -qp --changelog "$rpm")"
    newest="$(rpm -qp --queryformat '%{VERSION}-%{RELEASE}' "$rpm")"
    date="[A-Z][a-z]{2} [A-Z][a-z]{2} [0-9]{2} [0-9]{4}"
    head -n 1 <<<"$changelog" | grep -Eqx "\* $date the zephra and morvante authors - $newest" ||
        fail "the changelog's first line: $(head -n 1 <<<"$changelog")"
    [ "$(grep -c '^\* ' <<<"$changelog")" = "$(grep -c '^ -- ' "$project")" ] ||
        fail "the changelog has not the project's entries:"$'\n'"$changelog"
    diff <(grep -v '^\* \|^$' <<<"$changelog") \
        <(sed -n 's/^  \* /- /p; s/^    /  /p' "$project") >&2 ||
        fail "the changelog's lines are not the project's"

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

# Its tags, one "E: name" or "W: name" a line, sorted.
check_rpmlint() {
    local output tags
    output="$(rpmlint -c "$source_dir/packaging/rpmlint.toml" "$rpm" 2>&1)" || true
    tags="$(awk '$2 ~ /^[EW]:$/ { print $2, $3 }' <<<"$output" | sort)"
    [ "$tags" = "E: no-signature" ] || fail "rpmlint:"$'\n'"$output"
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
rpmlint) check_rpmlint ;;
programs) check_programs ;;
*) fail "no check named $check" ;;
esac
echo "package_rpm $check: passed"
