#!/bin/bash
# Runs COMMAND as under a desktop with a screen reader's plumbing: a private X server (Xvfb)
# with a window manager, a D-Bus session bus and the AT-SPI accessibility bus. Every process it
# starts is ended afterwards; the exit status is COMMAND's. COMMAND starts only once each part is
# up: the X server answers, the window manager manages the screen and the accessibility bus
# gives its address; a part that is not up within its bound stops the run with what it waited
# for.
#   with_accessibility_bus.sh [--weston] COMMAND [ARGS...]
# With --weston the desktop is a headless Wayland compositor (weston, with its pixman renderer)
# in place of the X server and its window manager, and the program is told to use Wayland.
set -u
weston=false
if [ "${1:-}" = --weston ]; then
    weston=true
    shift
fi
dir=$(mktemp -d)
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pkill -TERM -P "${pids[i]}" 2>/dev/null
        kill -TERM "${pids[i]}" 2>/dev/null
    done
    sleep 0.3
    for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null; done
    rm -rf "$dir"
}
trap cleanup EXIT
# Runs CHECK until it succeeds, for at most SECONDS; otherwise says what did not come up.
wait_until() {
    local seconds=$1 what=$2
    shift 2
    local end=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        if [ "$SECONDS" -ge "$end" ]; then
            echo "with_accessibility_bus.sh: $what did not come up within $seconds s" >&2
            for log in "$dir"/*.log; do echo "--- $log"; cat "$log"; done >&2
            exit 1
        fi
        sleep 0.1
    done
}
wm_manages_screen() {
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}
mkdir -p "$dir"/{home,rt,config,cache}
chmod 700 "$dir/rt"
export HOME=$dir/home XDG_RUNTIME_DIR=$dir/rt XDG_CONFIG_HOME=$dir/config XDG_CACHE_HOME=$dir/cache \
    XDG_DATA_HOME=$dir/data
export GSETTINGS_BACKEND=memory LANG=C.UTF-8 LC_ALL=C.UTF-8 NO_AT_BRIDGE=0
unset SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY QT_QPA_PLATFORM
if $weston; then
    unset DISPLAY
    # The compositor's socket is in the run's own runtime folder; it is there once weston
    # listens.
    weston --backend=headless-backend.so --use-pixman --idle-time=0 --socket=wayland-test \
        --width=1280 --height=1024 --debug >"$dir/weston.log" 2>&1 &
    pids+=($!)
    wait_until 30 "the Wayland compositor (weston)" test -S "$XDG_RUNTIME_DIR/wayland-test"
    wait_until 30 "the Wayland compositor's shell" grep -q "launching '.*weston-desktop-shell'" \
        "$dir/weston.log"
    export WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland
else
# The server takes the first display number it can listen on, and writes it once it accepts
# connections: lock files alone cannot tell, as a server of another root or container may
# hold the number's abstract socket.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
pids+=($!)
wait_until 30 "the X server" test -s "$dir/display"
export DISPLAY=:$(head -n 1 "$dir/display")
wait_until 30 "the X server $DISPLAY" xdpyinfo
fi
sed "s#<listen>unix:tmpdir=/tmp</listen>#<listen>unix:dir=$XDG_RUNTIME_DIR</listen>#" \
    /usr/share/dbus-1/session.conf >"$dir/session.conf"
eval "$(dbus-launch --sh-syntax --config-file="$dir/session.conf")"
pids+=("$DBUS_SESSION_BUS_PID")
export DBUS_SESSION_BUS_ADDRESS
if ! $weston; then
openbox >"$dir/openbox.log" 2>&1 &
pids+=($!)
# A window mapped before the window manager runs is never given the focus.
wait_until 30 "the window manager (openbox)" wm_manages_screen
fi
# The desktop's secret store, unlocked, as a desktop's login unlocks it: without it a first
# secret would start gnome-keyring by D-Bus activation, and its prompt for a new keyring's
# password would take the focus.
secrets_owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets | grep -q "boolean true"
}
if command -v gnome-keyring-daemon >/dev/null; then
    printf "kestrovane-test" | gnome-keyring-daemon --unlock --components=secrets \
        >"$dir/keyring.log" 2>&1
    wait_until 30 "the secret service (gnome-keyring)" secrets_owned
    pids+=($(pgrep -n -u "$(id -u)" gnome-keyring-d))
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$dir/at-spi.log" 2>&1 &
pids+=($!)
wait_until 30 "the AT-SPI accessibility bus" dbus-send --session --print-reply \
    --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress
"$@"
