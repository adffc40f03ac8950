#!/usr/bin/env python3
"""The Windows installer as a player meets it, under Wine on this X server (run it under
xvfb-run): installed silently into a new Wine prefix, the installed program started from
where the installer put it, its main menu grabbed to a PNG and measured against the Linux
one, a roll pressed from the keyboard and found in the log under %APPDATA%, the program
closed, and the uninstaller leaving only the player's own files.

    installer_check.py INSTALLER LINUX_MENU_PNG OUT_DIR
"""
import getpass
import os
import pathlib
import shutil
import sqlite3
import struct
import subprocess
import sys
import time

UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\org.kestrovane.Kestrovane"


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def wait_for(what, check, timeout=60):
    """Waits for check() to give something true, asking again every tenth of a second."""
    deadline = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            fail(f"waited {timeout} s for {what}")
        time.sleep(0.1)


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    return struct.unpack(">II", header[16:24])


def main():
    installer, linux_menu, out = (pathlib.Path(a).resolve() for a in sys.argv[1:4])
    shutil.rmtree(out, ignore_errors=True)
    out.mkdir(parents=True)
    prefix = out / "prefix"
    # The installed program must find everything it needs in its own folder: no WINEPATH.
    env = {k: v for k, v in os.environ.items() if not k.startswith("WINE")}
    env.update(WINEPREFIX=str(prefix), WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")

    def wine(*args, **kwargs):
        return subprocess.run(["wine", *args], env=env, capture_output=True, text=True,
                              timeout=kwargs.pop("timeout", 120), **kwargs)

    subprocess.run(["wineboot", "--init"], env=env, capture_output=True, timeout=300)
    subprocess.run(["wineserver", "--wait"], env=env, timeout=300)

    home = prefix / "drive_c" / "users" / getpass.getuser()
    folder = home / "AppData" / "Local" / "Programs" / "Kestrovane"
    start_menu = home / "AppData" / "Roaming" / "Microsoft" / "Windows" / "Start Menu" / "Programs"
    log = home / "AppData" / "Roaming" / "Kestrovane" / "rolls.sqlite"

    # Silently, as an administrator's script or a player's double click with /S would.
    installed = wine(str(installer), "/S")
    if installed.returncode != 0:
        fail(f"the installer ended with {installed.returncode}")
    for needed in ("kestrovane.exe", "Qt6Core.dll", "qt.conf", "uninstall.exe",
                   "plugins/platforms/qwindows.dll", "plugins/sqldrivers/qsqlite.dll",
                   "translations/qtbase_de.qm"):
        if not (folder / needed).is_file():
            fail(f"the installer put no {needed} in {folder}")
    if not (start_menu / "Kestrovane.lnk").is_file():
        fail("no Start menu entry")
    entry = wine("reg", "query", UNINSTALL_KEY).stdout
    for value in ("DisplayName", "UninstallString", "DisplayIcon", "InstallLocation"):
        if value not in entry:
            fail(f"Apps & features has no {value} for the program:\n{entry}")
    print(f"installed: {sum(1 for _ in folder.rglob('*'))} files in {folder.name}, "
          "a Start menu entry and an uninstaller in Apps & features")

    program = subprocess.Popen(["wine", str(folder / "kestrovane.exe")], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def window_named(pattern):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern],
                               capture_output=True, text=True)
        ids = found.stdout.split()
        return ids[0] if ids else None

    menu = wait_for("the main menu", lambda: window_named("^Kestrovane $"), timeout=120)
    # The first paint: the grab is of a window with something drawn in it.
    shot = out / "menu-wine.png"

    def grabbed():
        subprocess.run(["import", "-window", menu, str(shot)], capture_output=True)
        if not shot.exists():
            return False
        colours = subprocess.run(["identify", "-format", "%k", str(shot)],
                                 capture_output=True, text=True).stdout.strip()
        return colours.isdigit() and int(colours) > 8

    wait_for("the main menu drawn", grabbed)
    wine_size = png_size(shot)
    linux_size = png_size(linux_menu)
    print(f"main menu: {wine_size[0]}x{wine_size[1]} under Wine, "
          f"{linux_size[0]}x{linux_size[1]} on Linux")
    # The same fixed layout: the menu bar's height may differ by a few pixels with the
    # desktop's font; the width is the design's.
    if wine_size[0] != linux_size[0] or abs(wine_size[1] - linux_size[1]) > 8:
        fail("the main menu is not the size it is on Linux")

    # Alt+B opens the Basic window, which gives its Menu button the focus; Tab brings it to
    # Roll, and Space presses it.
    subprocess.run(["xdotool", "windowfocus", "--sync", menu])
    subprocess.run(["xdotool", "key", "--clearmodifiers", "alt+b"])
    basic = wait_for("the Basic window", lambda: window_named("Basic"))
    subprocess.run(["xdotool", "windowfocus", "--sync", basic])
    subprocess.run(["xdotool", "key", "Tab", "space"])

    def presses():
        if not log.exists():
            return 0
        try:
            with sqlite3.connect(f"file:{log}?mode=ro", uri=True, timeout=5) as db:
                return db.execute("SELECT count(*) FROM press").fetchone()[0]
        except sqlite3.Error:
            return 0

    wait_for("the press in the log under %APPDATA%", presses)
    subprocess.run(["import", "-window", basic, str(out / "basic-wine.png")], capture_output=True)

    # Closed as Windows closes a program, and waited for.
    wine("taskkill", "/IM", "kestrovane.exe")
    try:
        program.wait(timeout=60)
    except subprocess.TimeoutExpired:
        program.kill()
        fail("the program did not end when Windows asked it to")
    with sqlite3.connect(f"file:{log}?mode=ro", uri=True) as db:
        if db.execute("PRAGMA integrity_check").fetchone()[0] != "ok":
            fail("the log is damaged after the program ended")
        kept = db.execute("SELECT count(*) FROM press").fetchone()[0]
    print(f"rolled: {kept} press kept in {log.relative_to(home)}")

    wine(str(folder / "uninstall.exe"), "/S")
    # The uninstaller goes on from a copy of itself in the temporary folder.
    wait_for("the uninstaller to take the program away", lambda: not folder.exists())
    if (start_menu / "Kestrovane.lnk").exists():
        fail("the Start menu entry is still there")
    if wine("reg", "query", UNINSTALL_KEY).returncode == 0:
        fail("Apps & features still lists the program")
    if not log.is_file():
        fail("uninstalling took the player's roll log")
    print("uninstalled: the program's folder, Start menu entry and Apps & features entry "
          "gone; the roll log stays")
    subprocess.run(["wineserver", "--kill"], env=env)


if __name__ == "__main__":
    main()
