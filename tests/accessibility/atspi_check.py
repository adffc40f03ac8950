#!/usr/bin/python3
"""Reads the program through the real accessibility bus, as a screen reader does.

Starts the program, opens each roll window from the keyboard, presses Roll, and checks what a
client of the bus reads: every result label with its heading and value, every result list as a
list of its lines, and the summary of the press announced on Roll as a description change.
Usage: atspi_check.py PROGRAM (inside an X server with a D-Bus session and the AT-SPI bus).
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def key(*keys):
    for k in keys:
        subprocess.run(["xdotool", "key", "--delay", "80", k], check=True)
        time.sleep(0.25)


def find_app(name, timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def walk(node):
    try:
        yield node
        children = [node.getChildAtIndex(i) for i in range(node.childCount)]
    except GLib.GError:  # an object that went away while it was read
        return
    for child in children:
        if child is not None:
            yield from walk(child)


def showing_window(app, title, timeout=10):
    end = time.time() + timeout
    while time.time() < end:
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if (w is not None and w.name.strip() == title
                    and w.getState().contains(pyatspi.STATE_SHOWING)):
                return w
        time.sleep(0.2)
    return None


def named(window, role, name):
    for node in walk(window):
        if node.getRole() == role and node.name == name:
            return node
    return None


def starting_with(window, role, prefix):
    return [n for n in walk(window) if n.getRole() == role and (n.name or "").startswith(prefix)]


def list_lines(window, name):
    node = named(window, pyatspi.ROLE_LIST, name)
    if node is None:
        print("     no list", name, [(n.name, n.getRoleName()) for n in walk(window)
                                    if n.name == name])
        return None
    lines = []
    for i in range(node.childCount):
        item = node.getChildAtIndex(i)
        if item is None or item.getRole() != pyatspi.ROLE_LIST_ITEM:
            return None
        lines.append(item.name)
    return lines


descriptions = []


def on_description(event):
    descriptions.append((event.source.name, event.source.description))


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(predicate, timeout=5):
    end = time.time() + timeout
    while time.time() < end:
        pump()
        if predicate():
            return True
        time.sleep(0.1)
    return predicate()


def press_roll_and_read(app, title, opening_keys, roll_keys, entry_setup=None):
    key(*opening_keys)
    window = showing_window(app, title)
    check(window is not None, f"{title} opens from the keyboard")
    if window is None:
        return None
    if entry_setup:
        entry_setup()
    del descriptions[:]
    key(*roll_keys)
    check(wait_for(lambda: any(n == "Roll" and d for n, d in descriptions)),
          f"{title}: the press is announced on Roll ({descriptions[-1:]})")
    return window


def main(program):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    proc = subprocess.Popen([program], env=env)
    try:
        app = find_app("Kestrovane")
        check(app is not None, "the program is on the accessibility bus")
        if app is None:
            return
        check(showing_window(app, "Kestrovane") is not None, "the main menu shows")
        pyatspi.Registry.registerEventListener(
            on_description, "object:property-change:accessible-description")

        # Basic: Basic is focused in the menu; in the window Tab goes Menu -> Roll.
        basic = press_roll_and_read(app, "Basic Shadowrun Rolls", ["space"], ["Tab", "space"])
        if basic:
            successes = starting_with(basic, pyatspi.ROLE_LABEL, "Num of Successes: ")
            values = [s.name for s in successes]
            check(any(v.startswith("Num of Successes: ") and v.split(": ")[1].isdigit()
                      for v in values), f"Basic: the count reads with its heading {values}")
            lines = list_lines(basic, "Dice rolls")
            check(lines is not None and len(lines) == 4 and all(l.isdigit() for l in lines),
                  f"Basic: the dice list is a list of its 4 lines {lines}")
            summary = [d for n, d in descriptions if n == "Roll" and d]
            count = values[0].split(": ")[1] if values and ": " in values[0] else "?"
            check(bool(summary) and summary[-1] == f"4 dice, {count} successes",
                  f"Basic: the announcement {summary[-1:]}")
            # The same summary twice in a row is announced twice: press again.
            del descriptions[:]
            key("space")
            check(wait_for(lambda: any(n == "Roll" and d for n, d in descriptions)),
                  "Basic: a second press is announced too")
            key("shift+Tab", "space")  # back to Menu, which leaves the window

        # Normal: from the menu, Tab twice to Normal (Basic, Special, Normal).
        menu = showing_window(app, "Kestrovane")
        check(menu is not None, "the main menu comes back")
        normal = press_roll_and_read(app, "Normal Dice Rolls", ["Tab", "Tab", "space"],
                                     ["Tab", "Tab", "6", "shift+Tab", "space"]) if menu else None
        if normal:
            for heading in ("Total overall", "Highest overall", "Highest of 2-sided dice",
                            "Total of 2-sided dice"):
                names = [o.name for o in starting_with(normal, pyatspi.ROLE_LABEL, heading)]
                check(any(n.startswith(heading + ": ") and n.split(": ")[1].isdigit()
                          for n in names), f"Normal: reads {heading} with its value {names}")
            lines = list_lines(normal, "Dice rolls of 2-sided dice")
            check(lines is not None and len(lines) == 6, f"Normal: the d2 list {lines}")
            summary = [d for n, d in descriptions if n == "Roll" and d]
            check(bool(summary) and summary[-1].startswith("Overall total "),
                  f"Normal: the announcement {summary[-1:]}")
            key("alt+f", "m")

        menu = showing_window(app, "Kestrovane")
        special = press_roll_and_read(app, "Special Shadowrun Rolls", ["Tab", "space"],
                                      ["Tab", "Tab", "Tab", "4", "Tab", "3", "shift+Tab",
                                       "shift+Tab", "space"]) if menu else None
        if special:
            results = starting_with(special, pyatspi.ROLE_LABEL, "Results")
            names = [r.name for r in results]
            check(any(" wins with: " in n or "tie with" in n for n in names),
                  f"Special: the message reads whole {names}")
            lines1 = list_lines(special, "Dice rolls of character 1")
            lines2 = list_lines(special, "Dice rolls of character 2")
            check(lines1 is not None and len(lines1) == 4, f"Special: character 1's list {lines1}")
            check(lines2 is not None and len(lines2) == 3, f"Special: character 2's list {lines2}")
            summary = [d for n, d in descriptions if n == "Roll" and d]
            check(bool(summary) and any(summary[-1] == n.split(": ", 1)[-1] for n in names),
                  f"Special: the announcement is the message {summary[-1:]}")
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
    print(f"{0 if failures else 1} passed, {len(failures)} failed")


if __name__ == "__main__":
    main(sys.argv[1])
    sys.exit(1 if failures else 0)
