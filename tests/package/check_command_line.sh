#!/bin/sh
# The program's command line, as a user meets it in a terminal with no display: --help and
# --version print and end with 0, an unknown option or argument prints a one-line error and the
# usage to standard error and ends with 2, and the manual page names the options --help names.
set -eu
program=$1
man_page=$2
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
unset DISPLAY WAYLAND_DISPLAY

"$program" --help >"$out" 2>"$err"
grep -q '^Usage: kestrovane \[options\]' "$out"
grep -q -- '--version' "$out"
test ! -s "$err"

"$program" --version >"$out"
grep -qx 'kestrovane [A-Z]* *[0-9][0-9.]*' "$out"

for wrong in --bogus extra; do
    status=0
    "$program" "$wrong" >"$out" 2>"$err" || status=$?
    test "$status" -eq 2
    test ! -s "$out"
    head -n 1 "$err" | grep -q "^kestrovane: .*${wrong#--}"
    grep -q '^Usage: kestrovane' "$err"
done

# Every option of --help is in the manual page, and the page names no other.
"$program" --help | grep -o -- '--[a-z-]*' | sort -u >"$out"
zcat "$man_page" | sed 's/\\-/-/g; s/\\f[BIRP]//g' | grep -o -- '--[a-z-]*' | sort -u >"$err"
diff "$out" "$err"
echo "command line ok"
