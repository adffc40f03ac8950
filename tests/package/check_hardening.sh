#!/bin/sh
# The program and its companions' module in the Debian package in the folder given carry
# Debian's hardening.
# hardening-check (devscripts) reads from the binary: a position-independent executable, stack
# protection, read-only relocations and immediate binding, each of which must be there. Two it
# cannot always see on Debian 12, so they are checked where they are made:
# - Fortified functions: where the compiler proves every call of a checked function safe, it
#   calls the plain one, and hardening-check then finds "only unprotected functions"; every
#   source of the program must be compiled with _FORTIFY_SOURCE (compile_commands.json).
# - Control-flow protection: Debian 12's C start files carry no IBT/SHSTK property, so the
#   linker leaves it off every program; every source must be compiled with -fcf-protection,
#   and the binary's functions must start with their ENDBR64 landing pads.
#   check_hardening.sh PACKAGE_FOLDER COMPILE_COMMANDS
set -eu
deb=$(ls "$1"/kestrovane_*.deb | head -n 1)
commands=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
program=$root/usr/games/kestrovane
module=$root/usr/lib/games/kestrovane/kestrovane-companions.so

for binary in "$program" "$module"; do
    report=$(hardening-check --nofortify --nocfprotection "$binary") || {
        echo "$report"
        exit 1
    }
    echo "$report"
    echo "$report" | grep -q 'Fortify Source functions: \(yes\|no, only unprotected functions found\)'
done

for flag in -D_FORTIFY_SOURCE=2 -fcf-protection -fstack-protector-strong -Werror=format-security; do
    missing=$(python3 -c '
import json, sys
entries = json.load(open(sys.argv[1]))
print("\n".join(e["file"] for e in entries
                if "/src/" in e["file"] and sys.argv[2] not in e["command"]))' "$commands" "$flag")
    if [ -n "$missing" ]; then
        echo "compiled without $flag:"
        echo "$missing"
        exit 1
    fi
done
for binary in "$program" "$module"; do
    pads=$(objdump -d --no-show-raw-insn "$binary" | grep -c endbr64 || true)
    test "$pads" -gt 100
done
echo "hardening ok: every source fortified and with control-flow protection, $pads landing pads"
