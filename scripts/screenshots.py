#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""Takes the README's screenshots from the real program on a private X
display with a window manager: the main window in one and twelve months,
the About window and the two kinds of message box.
Usage: screenshots.py BINARY OUTPUT_DIR"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
import desktop as d  # noqa: E402
import tarvelia_case as tc  # noqa: E402


def shoot(window, path):
    x, y, width, height = d.client_geometry(window)
    left, right, top, bottom = d.frame_extents(window)
    time.sleep(0.3)  # let the last paint reach the screen
    geometry = f"{width + left + right}x{height + top + bottom}+{x - left}+{y - top}"
    subprocess.run(["import", "-window", "root", "-crop", geometry, "+repage", path], check=True)
    print(path)


def main():
    tc.BINARY = os.path.abspath(sys.argv[1])
    out = os.path.abspath(sys.argv[2])
    os.makedirs(out, exist_ok=True)
    tc.setUpModule()
    try:
        case = tc.TarveliaCase()
        # No store and no desktop tool on PATH: the launcher shows its message.
        case.env = {"XDG_CONFIG_DIRS": "/nonexistent", "PATH": "/nonexistent", "XDG_CURRENT_DESKTOP": ""}
        case.setUp()
        shoot(case.window, os.path.join(out, "month.png"))
        case.choose("Вид", "Год")
        d.wait_for(lambda: case.calendar_size() == (660, 474), what="the year grid")
        d.wait_for(lambda: abs(d.outer_size(case.window)[0] - 670) <= 2, what="the year window")
        shoot(case.window, os.path.join(out, "year.png"))
        case.choose("Вид", "Месяц")
        case.choose("Справка", "О программе")
        about = d.wait_for(lambda: d.window_by_name("О программе Tarvelia", case.process.pid),
                           what="the About window")
        d.wait_for(lambda: d.frame_extents(about), what="its frame")
        shoot(about, os.path.join(out, "about.png"))
        d.key("alt+s")  # no tool configured: the launcher's one message
        box = d.wait_for(lambda: d.window_by_name("Tarvelia", case.process.pid), what="the message")
        d.wait_for(lambda: d.frame_extents(box), what="its frame")
        shoot(box, os.path.join(out, "sysinfo-unavailable.png"))
        d.key("Return")
        d.key("Escape")
        d.wait_for(lambda: not d.window_by_name("О программе Tarvelia", case.process.pid), what="About closed")
        case.choose("Сервис", "по сей день")
        report = d.wait_for(lambda: d.window_by_name("Разница в датах...", case.process.pid), what="the report")
        d.wait_for(lambda: d.frame_extents(report), what="its frame")
        shoot(report, os.path.join(out, "report.png"))
        case.tearDown()
    finally:
        tc.tearDownModule()


if __name__ == "__main__":
    main()
