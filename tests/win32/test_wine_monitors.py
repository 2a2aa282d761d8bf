# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""Tarvelia.exe under Wine with three monitors, as the X screen's RandR
monitors give them to Windows: the primary, one right of it and one under
it. About opens from the corner of the monitor the main window is on,
wherever the user moved it, as Windows and the screen have it. The
environment the harness (wine_desktop.py) reads is named there."""
import subprocess
import tempfile
import unittest

import wine_desktop
from wine_desktop import (ABOUT_TITLE, MAIN_TITLE, PROBE, ProgramCase, stop_wine, wait_in_wine, window_named,
                          windows_geometry, wine, wine_env)
from wine_desktop import tearDownModule  # noqa: F401

# The harness has put tests/e2e on the path.
import desktop as d  # noqa: E402
from views import pixels  # noqa: E402

# name: (x, y), each 1280 x 1024, on a 2560 x 2048 screen; Windows puts the
# primary's corner at 0, 0, as the X screen has it here.
MONITORS = {"primary": (0, 0), "right": (1280, 0), "below": (0, 1024)}


def windows_monitors():
    """The monitors Windows has: (left, top, width, height, primary) each."""
    with tempfile.TemporaryFile(mode="w+") as listing:
        subprocess.run(["wine", PROBE, "monitors"], env=wine_env(), stdout=listing, stderr=subprocess.DEVNULL,
                       stdin=subprocess.DEVNULL, timeout=wine_desktop.WINE_DEADLINE)
        listing.seek(0)
        return sorted(tuple(int(n) for n in line.split()[1:]) for line in listing if line.startswith("monitor "))


def setUpModule():
    wine_desktop.setUpModule(2560, 2048)
    for name, (x, y) in MONITORS.items():
        output = "screen" if name == "primary" else "none"
        d.run(["xrandr", "--setmonitor", name, f"1280/338x1024/270+{x}+{y}", output])
    # Through RandR Wine sees the screen's one output; the server's
    # Xinerama heads are the monitors.
    stop_wine()
    wine("reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "UseXRandR", "/d", "N", "/f", display=False)
    stop_wine()
    monitors = windows_monitors()
    expected = sorted((x, y, 1280, 1024, int(name == "primary")) for name, (x, y) in MONITORS.items())
    if monitors != expected:
        raise AssertionError(f"Windows has the monitors {monitors}, not {expected}")


class Monitors(ProgramCase):
    def test_about_opens_from_the_corner_of_the_main_windows_monitor(self):
        for name in ("primary", "right", "below"):  # where it opens first
            x, y = MONITORS[name]
            with self.subTest(monitor=name):
                if name != "primary":
                    before = windows_geometry(MAIN_TITLE)["client"][:2]
                    d.run(["xdotool", "windowmove", str(self.window), str(x + 400), str(y + 300)])
                    wait_in_wine(lambda: windows_geometry(MAIN_TITLE)["client"][:2] != before,
                                 f"the main window on the monitor {name}")
                self.in_front(MAIN_TITLE)
                self.menu(120, 2)  # Справка, its second item
                about = wait_in_wine(lambda: window_named(ABOUT_TITLE), "the About window")
                on_screen = d.client_geometry(about)[:2]
                in_windows = wait_in_wine(lambda: windows_geometry(ABOUT_TITLE), "About as Windows sees it")
                self.key_to(ABOUT_TITLE, "Escape")
                d.wait_for(lambda: window_named(ABOUT_TITLE) is None, what="About closed")
                corner = (x + pixels(1335), y + pixels(1440))
                self.assertEqual(on_screen, corner)
                self.assertEqual(in_windows["client"][:2], corner)


if __name__ == "__main__":
    unittest.main()
