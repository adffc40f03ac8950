#!/bin/sh
# Runs a command in a private D-Bus session with gnome-keyring's secret service unlocked for
# it, in the test's own home: the player's keyring is never touched.
set -eu
home=$1
shift
rm -rf "$home"
mkdir -p "$home/data" "$home/config" "$home/runtime"
chmod 700 "$home/runtime"
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
       XDG_RUNTIME_DIR="$home/runtime" KESTROVANE_TEST_KEYRING=1
exec dbus-run-session -- sh -c '
    # The keyring is made with a password and unlocked with it; the test never sees it.
    printf "kestrovane-test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    owned() {
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null |
            grep -q "boolean true"
    }
    tries=0
    until owned; do
        tries=$((tries + 1))
        [ "$tries" -lt 500 ] || { echo "the secret service never came up" >&2; exit 1; }
        sleep 0.01
    done
    exec "$@"' sh "$@"
