#!/bin/sh
# A display named in the environment where nothing answers ends the start with one line on
# standard error and 1, not with the toolkit's abort: an X11 display number no server has, and
# a Wayland socket that is not there. The offscreen platform needs no display at all.
#   check_display.sh PROGRAM
set -eu
program=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET QT_QPA_PLATFORM XDG_SESSION_TYPE
export XDG_RUNTIME_DIR="$dir" HOME="$dir" XDG_DATA_HOME="$dir/data" XDG_CONFIG_HOME="$dir/config"

# A display number with neither a socket, a lock nor an abstract socket of a server.
n=99
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] ||
    grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix; do
    n=$((n + 1))
done

# Runs the program with the environment given before it and the arguments after "--"; expects
# status 1 and one line on standard error, which must match $1.
refused() {
    line=$1
    shift
    status=0
    env "$@" >"$dir/out" 2>"$dir/err" || status=$?
    cat "$dir/err"
    test "$status" -eq 1
    test ! -s "$dir/out"
    test "$(wc -l <"$dir/err")" -eq 1
    grep -qx "$line" "$dir/err"
}

hint="Start it in a graphical session, or as 'xvfb-run -a $program --log' (xvfb-run is in the Debian package xvfb, and needs xauth)\\."
refused "kestrovane: No display answers at DISPLAY=:$n\\. $hint" DISPLAY=":$n" "$program" --log
refused "kestrovane: No display answers at WAYLAND_DISPLAY=nothing-here\\. $hint" \
    WAYLAND_DISPLAY=nothing-here "$program" --log
# Named, a platform is the one looked at: Wayland, even with an X11 display beside it.
refused "kestrovane: No display answers at WAYLAND_DISPLAY=nothing-here\\. .*" \
    DISPLAY=":$n" WAYLAND_DISPLAY=nothing-here "$program" -platform wayland
# The same hint in the player's language, still in one line.
refused "kestrovane: Unter DISPLAY=:$n antwortet keine Anzeige\\. .*xauth)\\." \
    LANGUAGE=de DISPLAY=":$n" "$program"

# Offscreen, the silent display is never looked at: the program comes to its main menu.
QT_QPA_PLATFORM=offscreen DISPLAY=":$n" QT_LOGGING_RULES="kestrovane.navigation.info=true" \
    "$program" 2>"$dir/log" &
pid=$!
end=$(($(date +%s) + 60))
until grep -q 'Showing "frmMenu"' "$dir/log"; do
    if [ "$(date +%s)" -ge "$end" ] || ! kill -0 "$pid" 2>/dev/null; then
        cat "$dir/log" >&2
        echo "offscreen with DISPLAY=:$n did not come to its main menu" >&2
        exit 1
    fi
    sleep 0.1
done
kill -TERM "$pid"
wait "$pid"
echo "silent displays ok (DISPLAY=:$n)"
