#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""Takes the README's screenshots from the real program on a private X
display with openbox: the main window in one and twelve months, the About
window, the two kinds of message box, and the same windows with the
settings desktop users have (a dark palette and a 14 pt font through qt6ct,
GTK's Adwaita dark theme, a 144 DPI desktop).

Usage: screenshots.py BINARY OUTPUT_DIR
       screenshots.py --wine SHOTS_DIR OUTPUT_DIR
The second form crops the Windows screenshots, which the Wine end-to-end
test leaves as whole screens in SHOTS_DIR (build/windows/screenshots), to
what is drawn on them."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
import desktop as d  # noqa: E402
import tarvelia_case as tc  # noqa: E402

ABOUT_TITLE = "О программе Tarvelia"
# No store and no desktop tool on PATH: the launcher shows its message.
NO_TOOL = {"XDG_CONFIG_DIRS": "/nonexistent", "PATH": "/nonexistent", "XDG_CURRENT_DESKTOP": ""}
MARGIN = 12  # pixels around the Windows screenshots' windows
WINDOWS_SHOTS = ("windows-month.png", "windows-year.png", "windows-about.png", "windows-sysinfo-unavailable.png")


def shoot(window, path, height=None):
    """The window with its frame, or its top `height` pixels (a menu that
    opens in it)."""
    x, y, width, client_height = d.client_geometry(window)
    left, right, top, bottom = d.frame_extents(window)
    width, height = width + left + right, height or client_height + top + bottom
    time.sleep(0.3)  # let the last paint reach the screen
    geometry = f"{width}x{height}+{x - left}+{y - top}"
    subprocess.run(["import", "-window", "root", "-crop", geometry, "+repage", path], check=True)
    print(path)


def start(env):
    case = tc.TarveliaCase()
    case.env = {**NO_TOOL, **env}
    case.setUp()
    return case


def about(case):
    case.choose("Справка", "О программе")
    window = d.wait_for(lambda: d.window_by_name(ABOUT_TITLE, case.process.pid), what="the About window")
    d.wait_for(lambda: d.frame_extents(window), what="its frame")
    return window


def plain(out):
    case = start({})
    shoot(case.window, os.path.join(out, "month.png"))
    case.choose("Вид", "Год")
    d.wait_for(lambda: case.calendar_size() == (660, 474), what="the year grid")
    d.wait_for(lambda: abs(d.outer_size(case.window)[0] - 670) <= 2, what="the year window")
    shoot(case.window, os.path.join(out, "year.png"))
    case.choose("Вид", "Месяц")
    shoot(about(case), os.path.join(out, "about.png"))
    d.key("alt+s")
    box = d.wait_for(lambda: d.window_by_name("Tarvelia", case.process.pid), what="the message")
    d.wait_for(lambda: d.frame_extents(box), what="its frame")
    shoot(box, os.path.join(out, "sysinfo-unavailable.png"))
    d.key("Return")
    d.key("Escape")
    d.wait_for(lambda: not d.window_by_name(ABOUT_TITLE, case.process.pid), what="About closed")
    case.choose("Сервис", "по сей день")
    report = d.wait_for(lambda: d.window_by_name("Разница в датах...", case.process.pid), what="the report")
    d.wait_for(lambda: d.frame_extents(report), what="its frame")
    shoot(report, os.path.join(out, "report.png"))
    case.tearDown()


def with_settings(out):
    from test_real_desktops import qt6ct_home

    for name, settings in (("dark-palette", {"dark": True}), ("large-font", {"font_points": 14})):
        home = qt6ct_home(**settings)
        try:
            case = start({"QT_QPA_PLATFORMTHEME": "qt6ct", "XDG_CONFIG_HOME": home})
            shoot(case.window, os.path.join(out, f"{name}.png"))
            if name == "dark-palette":
                shoot(about(case), os.path.join(out, "dark-palette-about.png"))
            case.tearDown()
        finally:
            shutil.rmtree(home, ignore_errors=True)
    # GTK's own accessibility bridge would put a second, empty program of
    # the same process on the bus.
    case = start({"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark", "NO_AT_BRIDGE": "1"})
    case.open_menu("Вид")
    shoot(case.window, os.path.join(out, "adwaita-dark-menu.png"), height=200)
    case.tearDown()


def scaled(out):
    """One month at 144 DPI, 1.5 device pixels to each logical one, as a
    desktop's font DPI sets it: 263 x 322, which no whole logical size
    makes."""
    d.set_font_dpi(144)
    try:
        case = start({})
        d.wait_for(lambda: d.outer_size(case.window) == (263, 322), what="one month at 144 DPI")
        shoot(case.window, os.path.join(out, "month-144dpi.png"))
        case.tearDown()
    finally:
        d.set_font_dpi(96)


def wine(shots, out):
    """Each screen cropped to the windows on it with a black margin: the X
    root behind them is black, and nothing else is drawn there (a window's
    black border is kept by the margin)."""
    from PIL import Image

    for name in WINDOWS_SHOTS:
        screen = Image.open(os.path.join(shots, name)).convert("RGB")
        box = screen.getbbox()
        if box is None:
            sys.exit(f"{name}: nothing is drawn")
        box = (max(box[0] - MARGIN, 0), max(box[1] - MARGIN, 0),
               min(box[2] + MARGIN, screen.width), min(box[3] + MARGIN, screen.height))
        with tempfile.NamedTemporaryFile(suffix=".png", dir=out, delete=False) as cropped:
            screen.crop(box).save(cropped, optimize=True)
        os.replace(cropped.name, os.path.join(out, name))
        os.chmod(os.path.join(out, name), 0o644)
        print(os.path.join(out, name))


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--wine":
        os.makedirs(sys.argv[3], exist_ok=True)
        wine(os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3]))
        return
    if len(sys.argv) != 3:
        sys.exit(__doc__.split("\n\n")[1])
    tc.BINARY = os.path.abspath(sys.argv[1])
    out = os.path.abspath(sys.argv[2])
    os.makedirs(out, exist_ok=True)
    tc.setUpModule()
    try:
        plain(out)
        with_settings(out)
        scaled(out)
    finally:
        tc.tearDownModule()


if __name__ == "__main__":
    main()
