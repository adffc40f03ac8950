#!/bin/sh
# The program's command line, as a user meets it in a terminal with no display: --help and
# --version print and end with 0, an unknown option or argument prints a one-line error and the
# usage to standard error and ends with 2, every error in the same form, a start with no display
# says so in one line and ends with 1, and the manual page names the options --help names and
# the environment that the program reads.
set -eu
program=$1
man_page=$2
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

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
    head -n 1 "$err" | grep -q "^kestrovane: [A-Z].* '${wrong#--}'\.$"
    grep -q '^Usage: kestrovane' "$err"
done

status=0
"$program" --log >"$out" 2>"$err" || status=$?
test "$status" -eq 1
test ! -s "$out"
test "$(wc -l <"$err")" -eq 1
grep -qx "kestrovane: No graphical session: .* 'xvfb-run -a $program --log' (xvfb-run is in the Debian package xvfb, and needs xauth)\." "$err"

# A platform plugin that is not installed is named in one line, not left to the toolkit's abort.
status=0
WAYLAND_DISPLAY=wayland-test "$program" -platform nosuch >"$out" 2>"$err" || status=$?
test "$status" -eq 1
test "$(wc -l <"$err")" -eq 1
grep -q '^kestrovane: The toolkit.s platform plugin "nosuch" is not installed' "$err"

# Every option of --help is in the manual page, and the page names no other.
"$program" --help | grep -o -- '--[a-z-]*' | sort -u >"$out"
zcat "$man_page" | sed 's/\\-/-/g; s/\\f[BIRP]//g' | grep -o -- '--[a-z-]*' | sort -u >"$err"
diff "$out" "$err"
for name in LANGUAGE QT_SCALE_FACTOR DISPLAY WAYLAND_DISPLAY; do
    zcat "$man_page" | grep -q "$name"
done
echo "command line ok"
