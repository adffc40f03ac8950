#!/bin/sh
# Checks the Debian package in the folder given, for the application id given: it unpacks, its desktop entry and AppStream
# metainfo validate, its icons are all there, and the unpacked program starts to its main menu
# offscreen, opens its Roll Log from the companions' module it was installed with and from no
# other build's, and ends cleanly when the desktop asks it to.
set -eu

deb=$(ls "$1"/kestrovane_*.deb | head -n 1)
id=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

dpkg-deb -x "$deb" "$root"
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6
desktop-file-validate "$root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"
for size in 32 48 64 128 256; do
    test -s "$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
done
test -s "$root/usr/share/icons/hicolor/scalable/apps/$id.svg"

test -s "$root/usr/lib/games/kestrovane/kestrovane-companions.so"

log="$root/run.log"
mkdir -p "$root/home/data" "$root/home/config"

# Starts the unpacked program with --log in homes of its own, waits until its log has the line
# $1 (a first start on a new machine builds the font cache: a minute at most; $2 says what did
# not happen), then ends it as the desktop does and checks that it ended cleanly.
run_until() {
    HOME="$root/home" XDG_DATA_HOME="$root/home/data" XDG_CONFIG_HOME="$root/home/config" \
        QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="kestrovane.navigation.info=true" \
        "$root/usr/games/kestrovane" --log 2>"$log" &
    pid=$!
    end=$(($(date +%s) + 60))
    until grep -q "$1" "$log"; do
        if [ "$(date +%s)" -ge "$end" ] || ! kill -0 "$pid" 2>/dev/null; then
            # Left running, the program would hold the test's output open.
            kill -KILL "$pid" 2>/dev/null || true
            cat "$log" >&2
            echo "$2" >&2
            exit 1
        fi
        sleep 0.1
    done
    kill -TERM "$pid"
    wait "$pid"
    grep -q 'Showing "frmMenu"' "$log"
    grep -q 'Ending the program' "$log"
}

# Fails when the program's log has the line $1; $2 says why that is wrong.
refuse() {
    if grep -q "$1" "$log"; then
        cat "$log" >&2
        echo "$2" >&2
        exit 1
    fi
}

run_until 'Showing "frmRollLog"' "the unpacked program did not show its main menu and Roll Log within 60 s"
refuse 'kestrovane.companions' "the unpacked program did not load its companions' module"

# A module of another build, here this one with its build id changed, is refused in one line
# before it is loaded.
module="$root/usr/lib/games/kestrovane/kestrovane-companions.so"
python3 -c '
import re, sys
data = open(sys.argv[1], "rb").read()
other = lambda m: m.group(1) + bytes(b"0123456789abcdef"[15 - int(chr(c), 16)] for c in m.group(2))
changed, count = re.subn(rb"(Companions/1 [^ ]+ )([0-9a-f]{16})", other, data)
assert count > 0, "no build id in the module"
open(sys.argv[1], "wb").write(changed)' "$module"
run_until 'belongs to another build' "the program did not refuse a module of another build"
refuse 'Showing "frmRollLog"' "the program showed a Roll Log from a module of another build"
test "$(grep -c 'kestrovane.companions' "$log")" = 1

# Without its module the program still shows its main menu, and says in one line why the Roll
# Log does not open.
rm "$root/usr/lib/games/kestrovane/kestrovane-companions.so"
run_until 'kestrovane.companions' "without its module the program did not say why the Roll Log is missing"
refuse 'Showing "frmRollLog"' "without its module the program showed a Roll Log"
refuse '\.\./' "the program named its module's folder with a '..' in it"
echo "package ok: $deb"
