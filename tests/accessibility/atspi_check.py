#!/usr/bin/python3
"""Reads the program through the real accessibility bus, as a screen reader does.

Starts the program, opens each roll window from the keyboard, presses Roll, and checks what a
client of the bus reads: every result label with its heading and value, every result list as a
list of its lines, and the summary of the press announced on Roll as a description change.
In the Basic window it also hears how an open-ended die reached its result, a press whose every
die is a 1, and the Odds and Roll Log windows opened by their keys: their figures as tables
with headers, and the chart's text alternative. In the Character window it hears the pickers
with their values, a modifier ticked by keys as the target it makes, on the cell that has the
focus, and the focus back where it was after a dialog. In the Table window it reaches each kind
of destination by its key, read as chosen, and hears a save on the saved destination.

Nothing here waits for a fixed time: before each key it waits, within a bound, until the window
that should take the key is active and the control that should have the focus has it, and
after each key until what the key should do has happened. A wait that runs out fails with
what it waited for.
Usage: atspi_check.py PROGRAM (inside an X server with a window manager, a D-Bus session and
the AT-SPI bus).
"""
import http.server
import json
import os
import re
import sqlite3
import subprocess
import sys
import threading
import time

import pyatspi
from gi.repository import GLib

passed = 0
failures = []

# Bounds of the waits: generous, since a first start on a new machine builds the font cache.
START_SECONDS = 60
WAIT_SECONDS = 20


def check(condition, what):
    global passed
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if condition:
        passed += 1
    else:
        failures.append(what)
    return condition


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(predicate, timeout=WAIT_SECONDS):
    """The first true value of predicate() within timeout seconds, or None."""
    end = time.time() + timeout
    while True:
        pump()
        try:
            found = predicate()
        except GLib.GError:  # an object that went away while it was read
            found = None
        if found:
            return found
        if time.time() >= end:
            return None
        time.sleep(0.05)


def find_app(name):
    def app():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            a = desktop.getChildAtIndex(i)
            if a is not None and a.name == name:
                return a
        return None
    return wait_for(app, START_SECONDS)


def walk(node):
    try:
        yield node
        children = [node.getChildAtIndex(i) for i in range(node.childCount)]
    except GLib.GError:
        return
    for child in children:
        if child is not None:
            yield from walk(child)


def window_titled(app, title):
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.name.strip() == title:
            return w
    return None


def focused_in(window):
    for node in walk(window):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def active_with_focus(app, title, focus=None, timeout=WAIT_SECONDS):
    """The window titled title once it shows, is the active window and holds the keyboard
    focus (on the control named focus, when given); None, with a failed check saying what was
    waited for, when that does not come within timeout seconds."""
    seen = {}

    def ready():
        window = window_titled(app, title)
        if window is None:
            seen["state"] = "not on the bus"
            return None
        states = window.getState()
        if not states.contains(pyatspi.STATE_SHOWING) or not states.contains(pyatspi.STATE_ACTIVE):
            seen["state"] = "showing" if states.contains(pyatspi.STATE_SHOWING) else "hidden"
            return None
        node = focused_in(window)
        seen["state"] = "active, focus on " + (repr(node.name) if node else "nothing")
        if node is None or (focus is not None and node.name != focus):
            return None
        return window

    window = wait_for(ready, timeout)
    if window is None:
        check(False, f"{title} is active with the focus on {focus or 'a control'} within "
                     f"{timeout} s (last seen: {seen.get('state')}; X focus: {x_focus()})")
    return window


def x_focus():
    found = subprocess.run(["xdotool", "getwindowfocus", "getwindowname"],
                           capture_output=True, text=True)
    return repr(found.stdout.strip()) if found.returncode == 0 else "unknown"


def key(k):
    subprocess.run(["xdotool", "key", k], check=True)


def press(window, k, focus):
    """Presses k in window, then waits until the focus is on the control named focus."""
    key(k)
    if wait_for(lambda: (focused_in(window) or window).name == focus) is None:
        now = focused_in(window)
        check(False, f"{k} moves the focus to {focus!r} (it is on "
                     f"{repr(now.name) if now else 'nothing'})")
        return False
    return True


def type_digit(window, digit):
    """Types digit into the focused entry, then waits until the entry shows it."""
    entry = focused_in(window)
    key(digit)
    if wait_for(lambda: digit in entry.queryText().getText(0, -1)) is None:
        check(False, f"typing {digit} reaches {entry.name!r}")
        return False
    return True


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
# Every description change as a screen reader takes it: the object it is on, and the text the
# event carries (the text a screen reader speaks).
changes = []


def on_description(event):
    descriptions.append((event.source.name, event.source.description))
    if isinstance(event.any_data, str):
        changes.append((event.source, event.any_data))


# The object a screen reader is on: the source of the last focus event, as Orca follows it.
focus_events = []


def on_focus(event):
    if event.detail1:
        focus_events.append(event.source)


# The objects told renamed: a screen reader keeps the names it has read until told.
renamed = []


def on_name(event):
    renamed.append(event.source)


def announced():
    return wait_for(lambda: [d for n, d in descriptions if n == "Roll" and d])


MENU = "Kestrovane"
FIRST_BUTTON = "Basic Shadowrun Dice Rolls"


def open_from_menu(app, button_tabs, title):
    """From the main menu, Tab button_tabs times to a roll window's button and press it; the
    roll window is then active with the focus on its Menu button."""
    menu = active_with_focus(app, MENU, FIRST_BUTTON)
    if menu is None:
        return None
    for _ in range(button_tabs):
        before = focused_in(menu).name
        key("Tab")
        if wait_for(lambda: (focused_in(menu) or menu).name != before) is None:
            check(False, f"Tab moves on from {before!r} in the main menu")
            return None
    key("space")
    window = active_with_focus(app, title, "Menu")
    check(window is not None, f"{title} opens from the keyboard")
    return window


def roll(window, title):
    """Presses Roll, which has the focus, and waits for the announcement."""
    del descriptions[:]
    key("space")
    summary = announced()
    check(summary is not None, f"{title}: the press is announced on Roll ({descriptions[-1:]})")
    return summary or []


def leave(app, window, title):
    """Back to the main menu: Shift+Tab to the window's Menu button, which is first in the
    tab order, and press it."""
    for _ in range(4):
        now = focused_in(window)
        if now is None or now.name == "Menu":
            break
        before = now.name
        key("shift+Tab")
        if wait_for(lambda: (focused_in(window) or window).name != before) is None:
            break
    if check((focused_in(window) or window).name == "Menu", f"{title}: Shift+Tab reaches Menu"):
        key("space")
        check(active_with_focus(app, MENU, FIRST_BUTTON) is not None,
              f"the main menu comes back from {title}, its first button focused")


def check_basic(app):
    title = "Basic Shadowrun Rolls"
    window = open_from_menu(app, 0, title)
    if window is None or not press(window, "Tab", "Roll"):
        return
    summary = roll(window, title)
    successes = starting_with(window, pyatspi.ROLE_LABEL, "Num of Successes: ")
    values = [s.name for s in successes]
    check(any(v.split(": ")[1].isdigit() for v in values),
          f"Basic: the count reads with its heading {values}")
    lines = list_lines(window, "Dice rolls")
    check(lines is not None and len(lines) == 4 and all(l.isdigit() for l in lines),
          f"Basic: the dice list is a list of its 4 lines {lines}")
    count = values[0].split(": ")[1] if values else "?"
    noun = "success" if count == "1" else "successes"
    check(bool(summary) and summary[-1] == f"4 dice, {count} {noun}",
          f"Basic: the announcement {summary[-1:]}")
    # The same summary twice in a row is announced twice.
    roll(window, title + ", a second press")
    check_story(window, title)
    check_every_one_a_1(window, title)
    check_odds(app, window, title)
    check_log(app, title)
    if active_with_focus(app, title) is not None:
        check_character(app, title)
    window = active_with_focus(app, title)
    if window is not None:
        check_table(app, window, title, CHAT)
    window = active_with_focus(app, title, "Roll")
    if window is not None:
        check_reroll_on_a_line(window, title)
    window = active_with_focus(app, title)
    if window is not None:
        leave(app, window, title)


# Presses until what is wanted comes up: each press is a fair chance of it (at least 1 in 2 for
# a story among 4 dice, 1 in 6 for a single die's 1), so the bound is never met in practice
# (a chance below 1e-15).
PRESSES_FOR_A_CHANCE = 200


def check_story(window, title):
    """Presses until a die was rolled again; its line's description tells how."""
    def story():
        node = named(window, pyatspi.ROLE_LIST, "Dice rolls")
        for i in range(node.childCount if node else 0):
            item = node.getChildAtIndex(i)
            if item is not None and item.description:
                return item.name, item.description
        return None
    told = None
    for _ in range(PRESSES_FOR_A_CHANCE):
        told = story()
        if told:
            break
        roll(window, title + ", for a die rolled again")
    if not check(told is not None, f"{title}: a die rolled again tells its story"):
        return
    result, description = told
    total, _, rolls = description.partition(" = ")
    parts = rolls.split(" + ")
    check(total == result and len(parts) >= 2 and all(p == "6" for p in parts[:-1])
          and parts[-1] in "12345" and sum(map(int, parts)) == int(result),
          f"{title}: the story of {result} is {description!r}")


def check_every_one_a_1(window, title):
    """One die, pressed until it shows a 1: the summary says so."""
    if not (press(window, "Tab", "Num Dice")):
        return
    key("ctrl+a")
    if not (type_digit(window, "1") and press(window, "shift+Tab", "Roll")):
        return
    heard = None
    for _ in range(PRESSES_FOR_A_CHANCE):
        summary = roll(window, title + ", one die")
        if summary and summary[-1] == "1 die, every one a 1":
            heard = summary[-1]
            break
    check(heard is not None, f"{title}: a press whose every die is a 1 is announced as such")


def type_number(window, number):
    """Replaces the focused entry's text with number, digit by digit."""
    key("ctrl+a")
    return all(type_digit(window, digit) for digit in number)


def check_reroll_on_a_line(window, title):
    """Ten dice against 13 (each fails 35 times in 36: all ten succeed with a chance below
    1e-15), then the focus on a line of the dice list: Ctrl+R is told on that line, the object
    the screen reader is on (it speaks no change told elsewhere), and the lines read before
    are told renamed, being the same objects (every die stays with a chance below 1e-7)."""
    if not (press(window, "Tab", "Num Dice") and type_number(window, "10")
            and press(window, "Tab", "Target Num") and type_number(window, "13")
            and press(window, "shift+Tab", "Num Dice") and press(window, "shift+Tab", "Roll")):
        return
    roll(window, title + ", ten dice against 13")
    if not (press(window, "Tab", "Num Dice") and press(window, "Tab", "Target Num")
            and press(window, "Tab", "Dice rolls")):
        return
    del focus_events[:]
    key("Down")
    on_line = wait_for(lambda: next((o for o in reversed(focus_events)
                                     if o.getRole() == pyatspi.ROLE_LIST_ITEM), None))
    if not check(on_line is not None, f"{title}: Down puts the focus on a line of the dice"):
        return
    before = list_lines(window, "Dice rolls") or []
    del changes[:]
    del renamed[:]
    key("ctrl+r")
    told = wait_for(lambda: next((t for o, t in changes if o == on_line
                                  and t.startswith("Re-roll: ")), None))
    check(told is not None and told.endswith(" in all"),
          f"{title}: Ctrl+R on a line is told on that line ({told!r}; told elsewhere: "
          f"{[(o.getRoleName(), o.name, t) for o, t in changes if o != on_line]})")
    after = list_lines(window, "Dice rolls") or []
    changed = {i for i in range(min(len(before), len(after))) if before[i] != after[i]}

    def told_lines():
        return {o.getIndexInParent() for o in renamed if o.getRole() == pyatspi.ROLE_LIST_ITEM}
    check(bool(changed) and wait_for(lambda: told_lines() == changed) is not None,
          f"{title}: the re-rolled lines are told renamed ({before} to {after}; told "
          f"{sorted(told_lines())})")


def table_headers(table):
    t = table.queryTable()
    return [t.getColumnDescription(c) or (t.getColumnHeader(c).name if t.getColumnHeader(c) else "")
            for c in range(t.nColumns)]


def check_odds(app, window, title):
    """Ctrl+O opens the odds on their table of figures; Escape closes them."""
    key("ctrl+o")
    odds = active_with_focus(app, "Odds: " + title, "Figures of the odds")
    if not check(odds is not None, f"{title}: Ctrl+O opens the odds on their figures"):
        return
    check(odds.getRole() == pyatspi.ROLE_FRAME, f"Odds: the window is a frame ({odds.getRoleName()})")
    table = named(odds, pyatspi.ROLE_TABLE, "Figures of the odds")
    headers = table_headers(table) if table else []
    check(headers == ["Exactly", "At least"] and table.queryTable().nRows == 2,
          f"Odds: the figures are a table with headers {headers}")
    row_header = table.queryTable().getRowHeader(1) if table else None
    check(row_header is not None and row_header.name == "1 success",
          f"Odds: the second row is headed {row_header.name if row_header else None!r}")
    # A screen reader reads a row's cells without its heading: each cell carries it.
    cells = [table.queryTable().getAccessibleAt(1, c) for c in range(2)] if table else []
    names = [c.name if c is not None else None for c in cells]
    check(len(names) == 2 and names[0].startswith("1 success, exactly: ")
          and names[1].startswith("1 success, at least: "),
          f"Odds: the second row's cells are read with their value {names}")
    chart = [n for n in walk(odds) if n.name == "Chart of the odds"]
    check(bool(chart) and chart[0].description.startswith("Bars: the chance of exactly"),
          f"Odds: the chart's text alternative {[c.description for c in chart]}")
    key("Escape")
    check(active_with_focus(app, title) is not None, f"Odds: Escape goes back to {title}")


def check_log(app, title):
    """Ctrl+L opens the roll log on its presses, newest first; Escape closes it."""
    key("ctrl+l")
    log = active_with_focus(app, "Roll Log", "Presses")
    if not check(log is not None, f"{title}: Ctrl+L opens the roll log on its presses"):
        return
    check(log.getRole() == pyatspi.ROLE_FRAME, f"Roll Log: the window is a frame ({log.getRoleName()})")
    table = named(log, pyatspi.ROLE_TABLE, "Presses")
    headers = table_headers(table) if table else []
    # The presses are read off the window's thread: their rows come, then their texts.
    def read():
        rows = table.queryTable().nRows if table else 0
        cell = table.queryTable().getAccessibleAt(0, 3) if rows else None
        return (rows, cell.name) if cell is not None and cell.name else None
    rows, newest = wait_for(read) or (0, "")
    check(headers == ["Time", "Window", "Entries", "Result", "Posted"] and rows >= 3
          and newest == "0 successes (every one a 1)",
          f"Roll Log: the presses are a table with headers {headers}, {rows} rows, "
          f"the newest {newest!r}")
    key("Escape")


def seed_character():
    """A character of the player's, kept where the program keeps them, before it starts."""
    folder = os.path.join(os.environ["XDG_DATA_HOME"], "Kestrovane")
    os.makedirs(folder, exist_ok=True)
    sheet = {"format": "kestrovane-character", "version": 1, "name": "Kestrel", "reaction": 5,
             "initiativeDice": 2, "standing": [],
             "tests": [{"name": "Pistols", "dice": 4, "baseTarget": 4, "modifiers": [
                 {"reason": "Smartlink", "value": -2, "on": True},
                 {"reason": "Partial light", "value": 1, "on": True}]}],
             "pools": [{"name": "Combat Pool", "size": 4, "left": 4, "perTurn": True},
                       {"name": "Karma Pool", "size": 3, "left": 3, "perTurn": False}]}
    with sqlite3.connect(os.path.join(folder, "characters.sqlite")) as db:
        db.execute("PRAGMA application_id = 1263752259")
        db.execute("PRAGMA user_version = 1")
        db.execute("CREATE TABLE character (id INTEGER PRIMARY KEY AUTOINCREMENT, json TEXT NOT NULL)")
        db.execute("INSERT INTO character (json) VALUES (?)", (json.dumps(sheet),))


def spoken_name(node):
    """The name a screen reader reads for node: that of the label it is labelled by (not one of
    its ancestors, such as its group box), else its own."""
    ancestors = set()
    parent = node.parent
    while parent is not None:
        ancestors.add(parent)
        parent = parent.parent
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            labels = [relation.getTarget(i) for i in range(relation.getNTargets())]
            labels = [l for l in labels if l not in ancestors]
            if labels:
                return labels[0].name
    return node.name


def told_on_cell(prefix):
    """The first description change starting with prefix told on a table's cell, as the cell's
    name and the text; or None, with where such a change was told, when none comes."""
    def on_cell():
        return next(((o.name, t) for o, t in changes
                     if t.startswith(prefix) and o.getRole() == pyatspi.ROLE_TABLE_CELL), None)
    told = wait_for(on_cell)
    if told is None:
        print("     told elsewhere:", [(o.getRoleName(), o.name, t) for o, t in changes
                                       if t.startswith(prefix)])
    return told


def check_character(app, title):
    """Ctrl+K opens the Character window on its characters, a frame; its pools are a table; the
    pickers are read with their values; a test rolled from the keyboard is heard; a modifier
    ticked by keys is heard as the target it makes, on the cell that has the focus; after a
    dialog answered by keys the focus is where it was."""
    key("ctrl+k")
    # The character picker has the focus, and reads the character it shows.
    window = active_with_focus(app, "Character", "Kestrel")
    if not check(window is not None, f"{title}: Ctrl+K opens the Character window"):
        return
    check(window.getRole() == pyatspi.ROLE_FRAME,
          f"Character: the window is a frame ({window.getRoleName()})")
    pools = named(window, pyatspi.ROLE_TABLE, "Pools")
    def first_pool():
        rows = pools.queryTable().nRows if pools else 0
        cell = pools.queryTable().getAccessibleAt(0, 0) if rows else None
        return (rows, cell.name) if cell is not None and cell.name else None
    rows, pool = wait_for(first_pool) or (0, "")
    check(rows == 2 and pool == "Combat Pool",
          f"Character: the pools are a table of {rows} rows, the first {pool!r}")
    # A screen reader reads a picker by its label: the label says what it picks, and the value.
    picker = focused_in(window)
    heard = spoken_name(picker) if picker else None
    check(heard == "Character: Kestrel", f"Character: the character picker reads {heard!r}")
    pool_picker = (starting_with(window, pyatspi.ROLE_COMBO_BOX, "Combat Pool") or [None])[0]
    heard = spoken_name(pool_picker) if pool_picker else None
    check(heard == "Pool to add dice from: Combat Pool (4 left)",
          f"Character: the pool picker reads {heard!r}")
    del descriptions[:]
    key("alt+r")
    summary = announced()
    heard = summary[-1] if summary else ""
    check(heard.startswith("Pistols: ") and heard.split(" ")[-1] in ("success", "successes"),
          f"Character: a roll of Pistols is heard ({heard!r})")
    check_tick(window)
    check_dialog_keeps_the_focus(app, window)
    key("Escape")


def check_tick(window):
    """Alt+F reaches the modifiers of the test on their first, Smartlink; Space ticks it off,
    heard as the new target, on the cell the focus is on."""
    modifiers = named(window, pyatspi.ROLE_TABLE, "Modifiers of the test")
    key("alt+f")
    if not check(modifiers is not None and wait_for(
            lambda: modifiers.getState().contains(pyatspi.STATE_FOCUSED)) is not None,
            "Character: Alt+F moves the focus to the modifiers of the test"):
        return
    del changes[:]
    key("space")
    cell, text = told_on_cell("Target ") or (None, "")
    check(text == "Target 5: 4 + 1" and cell == "Smartlink, does not count",
          f"Character: ticking Smartlink off is heard on its cell ({text!r} on {cell!r})")


def check_dialog_keeps_the_focus(app, window):
    """Alt+O reaches the pools; Alt+A asks for a test, answered by typing its name and Enter:
    the Character window has the focus back on the pools, where the new test is told."""
    pools = named(window, pyatspi.ROLE_TABLE, "Pools")
    key("alt+o")
    if not check(wait_for(lambda: pools.getState().contains(pyatspi.STATE_FOCUSED)) is not None,
                 "Character: Alt+O moves the focus to the pools"):
        return
    key("alt+a")
    dialog = active_with_focus(app, "Add Test", "Name of the test:")
    if not check(dialog is not None, "Character: Alt+A asks for the test's name"):
        return
    del changes[:]
    subprocess.run(["xdotool", "type", "--delay", "5", "Dodge"], check=True)
    if not check(wait_for(lambda: focused_in(dialog).queryText().getText(0, -1) == "Dodge")
                 is not None, "Character: the test's name is typed"):
        return
    def back_on_the_pools():
        character = window_titled(app, "Character")
        return (character is not None and character.getState().contains(pyatspi.STATE_ACTIVE)
                and pools.getState().contains(pyatspi.STATE_FOCUSED))
    key("Return")
    check(wait_for(back_on_the_pools) is not None,
          f"Character: after the dialog the focus is back on the pools (X focus: {x_focus()})")
    cell, text = told_on_cell("Dodge ") or (None, "")
    check(cell == "Combat Pool",
          f"Character: the new test is told on the pool that has the focus ({text!r} on {cell!r})")


class ChatServer(http.server.BaseHTTPRequestHandler):
    """A chat webhook on 127.0.0.1: every post it is sent, kept."""
    posts = []

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        ChatServer.posts.append(json.loads(body or b"{}"))
        self.send_response(204)
        self.end_headers()

    def log_message(self, *args):
        pass


def start_chat_server():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), ChatServer)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def type_into(window, k, text):
    """Moves the focus with k to an entry, types text there and waits until it holds it."""
    key(k)
    entry = wait_for(lambda: (lambda n: n if n is not None and n.getRole() in
                              (pyatspi.ROLE_TEXT, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_ENTRY)
                              else None)(focused_in(window)))
    if not check(entry is not None, f"Table: {k} reaches an entry"):
        return False
    subprocess.run(["xdotool", "type", "--delay", "5", text], check=True)
    # A password entry shows bullets: its length is what can be read.
    return check(wait_for(lambda: entry.queryText().characterCount == len(text)) is not None,
                 f"Table: {text!r} is typed into the entry after {k}")


def destination_line(table):
    items = [n for n in walk(table) if n.getRole() == pyatspi.ROLE_LIST_ITEM]
    return items[0].name if items else ""


def check_table(app, window, title, server):
    """Ctrl+T opens the Table window, a frame; a webhook is added and posting turned on from
    the keyboard; the next press reaches a chat server on 127.0.0.1 and the window says so."""
    key("ctrl+t")
    table = active_with_focus(app, "Table", "Post every press to the table")
    if not check(table is not None, f"{title}: Ctrl+T opens the Table window"):
        return
    check(table.getRole() == pyatspi.ROLE_FRAME, f"Table: the window is a frame ({table.getRoleName()})")
    # Each kind is a radio button of its own key, read as chosen when its key is pressed.
    for k, kind in (("alt+w", "Chat webhook"), ("alt+m", "Matrix room"), ("alt+c", "Chat webhook")):
        key(k)
        chosen = wait_for(lambda: (lambda n: n if n is not None and n.name == kind and
                                   n.getRole() == pyatspi.ROLE_RADIO_BUTTON and
                                   n.getState().contains(pyatspi.STATE_CHECKED) else None)(
            focused_in(table)))
        labels = [r.getTarget(i).name for r in (chosen.getRelationSet() if chosen else [])
                  if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for i in range(r.getNTargets())]
        check(chosen is not None and labels == ["Kind"],
              f"Table: {k} reaches the {kind} kind, chosen, labelled by {labels}")
    url = f"http://127.0.0.1:{server.server_port}/hook"
    if not (type_into(table, "alt+a", "Bus") and type_into(table, "alt+e", url)):
        return
    del changes[:]
    key("alt+s")
    line = wait_for(lambda: (lambda l: l if l.startswith("Bus (Chat webhook): ") else None)(
        destination_line(table)))
    check(line is not None, f"Table: the destination is listed ({destination_line(table)!r})")
    # The saved destination has the focus, and the save is heard on it.
    heard = wait_for(lambda: [t for n, t in changes
                              if n.getRole() == pyatspi.ROLE_LIST_ITEM and t == "Bus is saved."])
    # The list is told focused, and its current item with it.
    focus = focused_in(table)
    check(heard is not None and focus is not None and
          (focus.name == "Destinations" or focus.name.startswith("Bus (Chat webhook): ")),
          f"Table: the save is heard on the destination, which has the focus "
          f"({[(n.name, t) for n, t in changes]}; focus on {focus.name if focus else None!r})")
    posting = named(table, pyatspi.ROLE_CHECK_BOX, "Post every press to the table")
    key("alt+p")
    check(wait_for(lambda: posting.getState().contains(pyatspi.STATE_CHECKED)) is not None,
          "Table: Alt+P turns posting on")
    key("Escape")
    window = active_with_focus(app, title, "Roll")
    if window is None:
        return
    roll(window, title + ", posted")
    post = wait_for(lambda: ChatServer.posts[-1] if ChatServer.posts else None)
    title = post and post.get("embeds", [{}])[0].get("title")
    check(post is not None and title == "Basic Shadowrun Rolls" and
          re.match(r"\d+ dic?e?, target 3 → ", post.get("content", "")) is not None,
          f"Table: the press reaches the chat ({title!r}: {post and post.get('content')!r})")
    key("ctrl+t")
    table = active_with_focus(app, "Table")
    if table is not None:
        line = wait_for(lambda: (lambda l: l if l.endswith("Every press delivered.") else None)(
            destination_line(table)))
        check(line is not None, f"Table: the destination reads as delivered ({destination_line(table)!r})")
        key("Escape")


def check_normal(app):
    title = "Normal Dice Rolls"
    window = open_from_menu(app, 2, title)
    if window is None:
        return
    if not (press(window, "Tab", "Roll") and press(window, "Tab", "Num Dice of 2-sided dice")
            and type_digit(window, "6") and press(window, "shift+Tab", "Roll")):
        return
    summary = roll(window, title)
    for heading in ("Total overall", "Highest overall", "Highest of 2-sided dice",
                    "Total of 2-sided dice"):
        names = [o.name for o in starting_with(window, pyatspi.ROLE_LABEL, heading)]
        check(any(n.startswith(heading + ": ") and n.split(": ")[1].isdigit() for n in names),
              f"Normal: reads {heading} with its value {names}")
    lines = list_lines(window, "Dice rolls of 2-sided dice")
    check(lines is not None and len(lines) == 6, f"Normal: the d2 list {lines}")
    check(bool(summary) and summary[-1].startswith("Overall total "),
          f"Normal: the announcement {summary[-1:]}")
    leave(app, window, title)


def check_special(app):
    title = "Special Shadowrun Rolls"
    window = open_from_menu(app, 1, title)
    if window is None:
        return
    if not (press(window, "Tab", "Opposed Test") and press(window, "Tab", "Roll")
            and press(window, "Tab", "Character 1 attribute") and type_digit(window, "4")
            and press(window, "Tab", "Character 2 attribute") and type_digit(window, "3")
            and press(window, "shift+Tab", "Character 1 attribute")
            and press(window, "shift+Tab", "Roll")):
        return
    summary = roll(window, title)
    names = [r.name for r in starting_with(window, pyatspi.ROLE_LABEL, "Results")]
    check(any(" wins with: " in n or "tie with" in n for n in names),
          f"Special: the message reads whole {names}")
    lines1 = list_lines(window, "Dice rolls of character 1")
    lines2 = list_lines(window, "Dice rolls of character 2")
    check(lines1 is not None and len(lines1) == 4, f"Special: character 1's list {lines1}")
    check(lines2 is not None and len(lines2) == 3, f"Special: character 2's list {lines2}")
    check(bool(summary) and any(summary[-1] == n.split(": ", 1)[-1] for n in names),
          f"Special: the announcement is the message {summary[-1:]}")
    leave(app, window, title)


CHAT = None


def main(program):
    global CHAT
    CHAT = start_chat_server()
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    seed_character()
    proc = subprocess.Popen([program], env=env)
    try:
        app = find_app(MENU)
        if not check(app is not None, f"the program is on the accessibility bus within "
                                      f"{START_SECONDS} s"):
            return
        if not check(active_with_focus(app, MENU, FIRST_BUTTON, START_SECONDS) is not None,
                     "the main menu shows, active, with the focus on its first button"):
            return
        pyatspi.Registry.registerEventListener(
            on_description, "object:property-change:accessible-description")
        pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
        pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
        check_basic(app)
        check_special(app)
        check_normal(app)
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
    print(f"{passed} passed, {len(failures)} failed")


if __name__ == "__main__":
    main(sys.argv[1])
    sys.exit(1 if failures else 0)
