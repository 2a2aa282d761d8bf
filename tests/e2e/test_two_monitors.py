# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""Three monitors of one X screen, as RandR splits it: the primary on the
right, one left of it and one under that. The main window opens from the
primary monitor's corner; About opens from the corner of the monitor the
main window is on, wherever the user moved it."""
import unittest

import desktop as d
import tarvelia_case
from test_about import AboutCase
from views import pixels

# name: (x, y), each 1280 x 1024, on a 2560 x 2048 screen.
MONITORS = {"left": (0, 0), "right": (1280, 0), "below": (0, 1024)}
PRIMARY = "right"


def on_monitor(box, name):
    x, y = MONITORS[name]
    return x <= box[0] < x + 1280 and y <= box[1] < y + 1024


def setUpModule():
    tarvelia_case.setUpModule(2560, 2048)
    for name, (x, y) in MONITORS.items():
        # The screen's one output goes to the primary; the others have none.
        output = "screen" if name == PRIMARY else "none"
        d.run(["xrandr", "--setmonitor", name, f"1280/338x1024/270+{x}+{y}", output])
    d.run(["xrandr", "--output", "screen", "--primary"])
    listed = d.run(["xrandr", "--listmonitors"])
    assert all(f"+{x}+{y}" in listed for x, y in MONITORS.values()), listed


tearDownModule = tarvelia_case.tearDownModule


class TwoMonitors(AboutCase):
    def test_the_main_window_opens_on_the_primary_monitor(self):
        x, y = MONITORS[PRIMARY]
        self.assertEqual(d.extents(self.table)[:2], (x + pixels(1485), y + pixels(2040)))

    def test_about_opens_from_the_corner_of_the_main_windows_monitor(self):
        for name in (PRIMARY, "left", "below"):  # where it opens first
            x, y = MONITORS[name]
            with self.subTest(monitor=name):
                if name != PRIMARY:
                    before = d.client_geometry(self.window)[:2]
                    d.run(["xdotool", "windowmove", str(self.window), str(x + 400), str(y + 300)])
                    d.wait_for(lambda: d.client_geometry(self.window)[:2] != before, what=f"the window on {name}")
                    # The menu is clicked where the program says it is.
                    d.wait_for(lambda: on_monitor(d.extents(self.table), name), what=f"the program's window on {name}")
                window, _ = self.open_about()
                place = d.client_geometry(window)[:2]
                d.key("Escape")
                d.wait_for(self.about_closed, what="About closed")
                self.assertEqual(place, (x + pixels(1335), y + pixels(1440)))


if __name__ == "__main__":
    unittest.main()
