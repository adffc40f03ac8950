#!/usr/bin/python3
"""Kills the real program in the middle of a burst of presses and finds every press whose
results it announced in the roll log.

The Basic window's Roll is pressed again and again from the keyboard (xdotool) while the test
hears each press's announcement through the accessibility bus, which the window makes only
after the press was committed to the log and shown. Once some presses were heard, the program
is killed with SIGKILL, with more presses still on their way. The log file must then hold every
heard press, in order, and be sound; the program started again with --log lists them all and
does not find its log damaged.
Usage: crash_check.py PROGRAM (inside the same set-up as atspi_check.py).
"""
import json
import os
import signal
import sqlite3
import subprocess
import sys

import pyatspi

import atspi_check as bus

BURST = 60
KILL_AFTER = 20
TITLE = "Basic Shadowrun Rolls"


# The summaries as each event carried them: a burst outruns the test, so the Roll button's
# description read when an event is handled may already be a later press's. Each summary comes
# as a text (a repeated one after an empty text); Qt's own event of the change, which carries no
# text, is left out.
carried = []


def on_description(event):
    carried.append((event.source.name, event.any_data))


def heard():
    return [d for n, d in carried if n == "Roll" and isinstance(d, str) and d]


def logged(path):
    with sqlite3.connect(path) as db:
        rows = [(json.loads(outcome)["successes"], all_ones) for outcome, all_ones in
                db.execute("SELECT outcome, all_ones FROM press ORDER BY id")]
        sound = db.execute("PRAGMA integrity_check").fetchone()[0]
    return rows, sound


def main(program):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    log_file = os.path.join(os.environ["XDG_DATA_HOME"], "Kestrovane", "rolls.sqlite")
    proc = subprocess.Popen([program], env=env)
    try:
        app = bus.find_app(bus.MENU)
        if not bus.check(app is not None, "the program is on the accessibility bus"):
            return
        pyatspi.Registry.registerEventListener(
            on_description, "object:property-change:accessible-description")
        window = bus.open_from_menu(app, 0, TITLE)
        if window is None or not bus.press(window, "Tab", "Roll"):
            return
        burst = subprocess.Popen(["xdotool", "key", "--delay", "15"] + ["space"] * BURST)
        bus.wait_for(lambda: len(heard()) >= KILL_AFTER, 60)
        os.kill(proc.pid, signal.SIGKILL)
        proc.wait()
        burst.wait()
    finally:
        if proc.poll() is None:
            proc.kill()
    shown = heard()
    rows, sound = logged(log_file)
    bus.check(len(shown) >= KILL_AFTER, f"{len(shown)} presses were heard before the kill")
    bus.check(len(rows) < BURST, f"the kill came in the middle of the burst ({len(rows)} of "
                                 f"{BURST} presses logged)")
    expected = [(0, 1) if s == "4 dice, every one a 1"
                else (int(s.split(", ")[1].split()[0]), 0) for s in shown]
    bus.check(len(rows) >= len(shown) and [tuple(r) for r in rows[:len(shown)]] == expected,
              f"every heard press is in the log, in order ({len(shown)} heard, {len(rows)} kept)")
    bus.check(sound == "ok", f"the log is sound after the kill ({sound})")

    again = subprocess.Popen([program, "--log"], env=env)
    try:
        app = bus.find_app(bus.MENU)
        log = bus.active_with_focus(app, "Roll Log", "Presses", bus.START_SECONDS)
        if bus.check(log is not None, "started again with --log, the roll log opens"):
            table = bus.named(log, pyatspi.ROLE_TABLE, "Presses")
            count = table.queryTable().nRows if table else 0
            bus.check(count == len(rows), f"it lists every kept press ({count} of {len(rows)})")
            # No press yet this run: the log is open, and nothing was set aside.
            status = [n.name for n in bus.walk(log) if n.getRole() == pyatspi.ROLE_LABEL
                      and (n.name or "").startswith("No press has been kept yet; the roll log "
                                                    "is open in ")]
            bus.check(bool(status) and "set aside" not in status[0],
                      "and finds its log sound, not set aside")
    finally:
        again.terminate()
        again.wait(timeout=10)
    print(f"{bus.passed} passed, {len(bus.failures)} failed")


if __name__ == "__main__":
    main(sys.argv[1])
    sys.exit(1 if bus.failures else 0)
