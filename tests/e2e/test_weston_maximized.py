# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""weston with Qt's own title bar: maximized with its button, a day
clicked, then a View choice (the day and the item pressed through the
accessibility bus). A size set while weston still holds the window
maximized is a protocol error that ends the program. Every menu by
keyboard at a user's pace."""
import datetime
import unittest

import desktop as d
import nested_wayland
import tarvelia_case
from nested_wayland import KeyboardMenus, WaylandCase
from views import MONTH_VIEW, offered


def setUpModule():
    nested_wayland.start("weston")


class WestonMaximized(WaylandCase):
    def test_a_view_choice_from_maximized_fits_and_the_program_lives(self):
        d.wait_for(lambda: self.client()[0] < 175, what="the decorations known")
        width, height = self.client()
        dx, dy = 175 - width, 215 - height
        self.click_maximize(self.origin())
        d.wait_for(lambda: self.client()[0] > 1000, what="maximized")
        today = datetime.date.today()
        other = today.replace(day=15 if today.day != 15 else 16)
        cell = d.find(self.table, "table cell",
                      where=lambda c: c.name == tarvelia_case.spoken(other))
        self.press(cell)
        d.wait_for(lambda: self.selected_day() == tarvelia_case.spoken(other), what="the day clicked")
        self.choose("Вид", offered(MONTH_VIEW)[0].caption)
        d.wait_for(lambda: not self.alive() or self.client() == (505 - dx, 215 - dy), what="the fitted 505x215")
        self.assertTrue(self.alive(), "the program ended")
        self.round_trip()
        self.assertTrue(self.alive(), "the program ended")
        self.assertEqual(self.client(), (505 - dx, 215 - dy))


class WestonKeyboard(KeyboardMenus, WaylandCase):
    pass


if __name__ == "__main__":
    unittest.main()
