#!/bin/sh
# Checks the Debian package in the folder given, for the application id given: it unpacks, its desktop entry and AppStream
# metainfo validate, its icons are all there, and the unpacked program starts to its main menu
# offscreen, opens its Roll Log from the companions' module it was installed with, and ends
# cleanly when the desktop asks it to.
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
HOME="$root/home" XDG_DATA_HOME="$root/home/data" XDG_CONFIG_HOME="$root/home/config" \
    QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="kestrovane.navigation.info=true" \
    "$root/usr/games/kestrovane" --log 2>"$log" &
pid=$!
# A first start on a new machine builds the font cache: a minute at most.
end=$(($(date +%s) + 60))
until grep -q 'Showing "frmRollLog"' "$log"; do
    if [ "$(date +%s)" -ge "$end" ] || ! kill -0 "$pid" 2>/dev/null; then
        cat "$log" >&2
        echo "the unpacked program did not show its main menu and Roll Log within 60 s" >&2
        exit 1
    fi
    sleep 0.1
done
kill -TERM "$pid"
wait "$pid"
grep -q 'Showing "frmMenu"' "$log"
grep -q 'Ending the program' "$log"
! grep -q 'kestrovane.companions' "$log"

# Without its module the program still shows its main menu, and says in one line why the Roll
# Log does not open.
rm "$root/usr/lib/games/kestrovane/kestrovane-companions.so"
HOME="$root/home" XDG_DATA_HOME="$root/home/data" XDG_CONFIG_HOME="$root/home/config" \
    QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="kestrovane.navigation.info=true" \
    "$root/usr/games/kestrovane" --log 2>"$log" &
pid=$!
end=$(($(date +%s) + 60))
until grep -q 'kestrovane.companions' "$log"; do
    if [ "$(date +%s)" -ge "$end" ] || ! kill -0 "$pid" 2>/dev/null; then
        cat "$log" >&2
        echo "without its module the program did not say why the Roll Log is missing" >&2
        exit 1
    fi
    sleep 0.1
done
kill -TERM "$pid"
wait "$pid"
grep -q 'Showing "frmMenu"' "$log"
! grep -q 'Showing "frmRollLog"' "$log"
echo "package ok: $deb"
