#!/bin/bash
# Runs COMMAND as under a desktop with a screen reader's plumbing: a private X server (Xvfb)
# with a window manager, a D-Bus session bus and the AT-SPI accessibility bus. Every process it
# starts is ended afterwards; the exit status is COMMAND's.
#   with_accessibility_bus.sh COMMAND [ARGS...]
set -u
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
mkdir -p "$dir"/{home,rt,config,cache}
chmod 700 "$dir/rt"
export HOME=$dir/home XDG_RUNTIME_DIR=$dir/rt XDG_CONFIG_HOME=$dir/config XDG_CACHE_HOME=$dir/cache
export GSETTINGS_BACKEND=memory LANG=C.UTF-8 LC_ALL=C.UTF-8 NO_AT_BRIDGE=0
unset SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY QT_QPA_PLATFORM
n=120
while [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ]; do n=$((n + 1)); done
export DISPLAY=:$n
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >"$dir/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
sed "s#<listen>unix:tmpdir=/tmp</listen>#<listen>unix:dir=$XDG_RUNTIME_DIR</listen>#" \
    /usr/share/dbus-1/session.conf >"$dir/session.conf"
eval "$(dbus-launch --sh-syntax --config-file="$dir/session.conf")"
pids+=("$DBUS_SESSION_BUS_PID")
export DBUS_SESSION_BUS_ADDRESS
openbox >"$dir/openbox.log" 2>&1 &
pids+=($!)
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$dir/at-spi.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
done
"$@"
