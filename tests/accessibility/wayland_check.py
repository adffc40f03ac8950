#!/usr/bin/python3
"""The real program under a Wayland compositor (a headless weston): it starts on Wayland,
opens the Basic window from the main menu, rolls through the accessibility bus, is heard, and
draws: a screenshot of the compositor's output is not blank.
Usage: wayland_check.py PROGRAM (inside with_accessibility_bus.sh --weston).
"""
import glob
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

import pyatspi

import atspi_check as bus

TITLE = "Basic Shadowrun Rolls"


def pixels_of(path):
    """The raw rows of an 8-bit PNG, and how many bytes a pixel has."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, chunks, width, channels = 8, b"", 0, 4
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, _, depth, colour = struct.unpack(">IIBB", body[:10])
            channels = {2: 3, 6: 4, 0: 1, 4: 2}[colour]
        elif kind == b"IDAT":
            chunks += body
        at += 12 + length
    raw = zlib.decompress(chunks)
    stride = 1 + width * channels
    # Each row's first byte is its filter; the rest are the row's (filtered) bytes.
    return [raw[i + 1:i + stride] for i in range(0, len(raw), stride)], channels


def screenshot(folder):
    """The compositor's output now, as a PNG in folder."""
    before = set(glob.glob(os.path.join(folder, "*.png")))
    subprocess.run(["weston-screenshooter"], cwd=folder, check=True, timeout=30)
    made = set(glob.glob(os.path.join(folder, "*.png"))) - before
    return made.pop() if made else None


def rows_changed(before, after):
    """How many rows of the output differ between two screenshots of it."""
    old, _ = pixels_of(before)
    new, _ = pixels_of(after)
    return sum(1 for a, b in zip(old, new) if a != b)


def main(program):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    folder = tempfile.mkdtemp()
    # The empty desktop once the compositor's shell has drawn it (two screenshots alike but for
    # its clock), to tell the program's windows from the compositor's own drawing.
    desktop = screenshot(folder)
    def settled():
        nonlocal desktop
        again = screenshot(folder)
        alike = desktop is not None and again is not None and rows_changed(desktop, again) < 40
        desktop = again
        return alike
    bus.check(bus.wait_for(settled) is not None, "the compositor draws its desktop")
    proc = subprocess.Popen([program], env=env, stderr=subprocess.PIPE, text=True)
    try:
        app = bus.find_app(bus.MENU)
        if not bus.check(app is not None, "the program is on the accessibility bus under Wayland"):
            return
        pyatspi.Registry.registerEventListener(
            bus.on_description, "object:property-change:accessible-description")
        menu = bus.wait_for(lambda: bus.window_titled(app, bus.MENU))
        button = bus.named(menu, pyatspi.ROLE_PUSH_BUTTON, bus.FIRST_BUTTON) if menu else None
        if not bus.check(button is not None, "the main menu shows its buttons"):
            return
        button.queryAction().doAction(0)
        window = bus.wait_for(lambda: bus.window_titled(app, TITLE))
        if not bus.check(window is not None, f"{TITLE} opens"):
            return
        roll = bus.wait_for(lambda: bus.named(window, pyatspi.ROLE_PUSH_BUTTON, "Roll"))
        if not bus.check(roll is not None, f"{TITLE} has its Roll button"):
            return
        del bus.descriptions[:]
        roll.queryAction().doAction(0)
        summary = bus.announced()
        heard = summary[-1] if summary else ""
        bus.check(heard.startswith("4 dice, "), f"{TITLE}: the press is heard ({heard!r})")
        # The window drawn: the output is no longer the empty desktop.
        shot = screenshot(folder)
        changed = rows_changed(desktop, shot) if desktop and shot else 0
        bus.check(changed > 100, f"the windows are drawn ({changed} rows of the output changed)")
        if shot and os.environ.get("KESTROVANE_KEEP_SCREENSHOT"):
            subprocess.run(["cp", shot, os.environ["KESTROVANE_KEEP_SCREENSHOT"]])
    finally:
        shutil.rmtree(folder, ignore_errors=True)
        proc.terminate()
        try:
            _, errors = proc.communicate(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
            _, errors = proc.communicate()
    bus.check("could not" not in errors.lower() and "wayland" not in errors.lower(),
              f"the program found its Wayland plugin ({errors.strip()[:200]!r})")


if __name__ == "__main__":
    main(sys.argv[1])
    print(f"{bus.passed} passed, {len(bus.failures)} failed")
    sys.exit(1 if bus.failures else 0)
