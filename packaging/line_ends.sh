# Shared by the package tests: fails unless every line of the file ends with CR LF, and unless
# the file is plain ASCII (printable characters, blanks and line ends), as DOS and cmd show it.
expect_crlf_line_ends() {
    local file="$1"
    [ -s "$file" ] || { echo "FAIL: $file is empty" >&2; exit 1; }
    [ "$(tail -c 2 "$file" | od -An -tx1 | tr -d ' ')" = "0d0a" ] ||
        { echo "FAIL: $file does not end with CR LF" >&2; exit 1; }
    ! grep -q $'[^\r]$\|^$' "$file" ||
        { echo "FAIL: $file has lines without CR LF" >&2; exit 1; }
}

expect_plain_ascii() {
    local file="$1"
    ! LC_ALL=C grep -q $'[^\r\t -~]' "$file" ||
        { echo "FAIL: $file is not plain ASCII" >&2; exit 1; }
}
