#!/bin/sh
# Runs a command in a private D-Bus session whose secret service the bus starts and never
# hears from, as a store left locked or stuck: every call to it waits. The program started
# for it leaves with the bus, so that nothing holds the test's output open.
set -eu
home=$1
shift
rm -rf "$home"
mkdir -p "$home/data" "$home/config" "$home/runtime" "$home/share/dbus-1/services"
chmod 700 "$home/runtime"
cat >"$home/share/dbus-1/services/org.freedesktop.secrets.service" <<SERVICE
[D-BUS Service]
Name=org.freedesktop.secrets
Exec=/usr/bin/gdbus wait --session --timeout 600 org.kestrovane.NeverThere
SERVICE
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
       XDG_RUNTIME_DIR="$home/runtime" XDG_DATA_DIRS="$home/share" \
       KESTROVANE_TEST_SILENT_KEYRING=1
exec dbus-run-session -- "$@"
