# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""GNOME's compositor on Wayland, Qt drawing the window's decorations:
the first View choice fits (Mutter answers it with the size it replaced as
the menu closes), a View choice brings a maximized window back fitted, and
every menu is reached by keyboard at a user's pace."""
import unittest

import desktop as d
import nested_wayland
from nested_wayland import AboutOutOfSight, KeyboardMenus, WaylandCase
from views import MONTH_VIEW, offered


def setUpModule():
    nested_wayland.start("mutter")


class Mutter(WaylandCase):
    def decorations(self):
        """Qt's title bar and borders: the outer size less the client."""
        d.wait_for(lambda: self.client()[0] < 175, what="the decorations known")
        width, height = self.client()
        return 175 - width, 215 - height

    def test_the_first_view_choice_fits_and_stays(self):
        dx, dy = self.decorations()
        origin = self.origin()
        self.choose_by_keys("Вид", 1, origin)  # «3 месяца», the first offered
        d.wait_for(lambda: self.calendar()[2] == 495, what="three months shown")
        self.round_trip()
        self.assertEqual(self.client(), (505 - dx, 215 - dy))
        _, y, width, height = self.calendar()
        self.assertLessEqual(width, self.client()[0])
        self.assertLessEqual(y + height, self.client()[1])

    def test_a_view_choice_brings_a_maximized_window_back_fitted(self):
        dx, dy = self.decorations()
        self.click_maximize(self.origin())
        d.wait_for(lambda: self.client()[0] > 1000, what="maximized")
        self.choose("Вид", offered(MONTH_VIEW)[0].caption)
        d.wait_for(lambda: self.calendar()[2] == 495, what="three months shown")
        d.wait_for(lambda: self.client() == (505 - dx, 215 - dy), what="the fitted 505x215")
        self.round_trip()
        self.assertEqual(self.client(), (505 - dx, 215 - dy))


class MutterKeyboard(KeyboardMenus, WaylandCase):
    pass


class MutterAbout(AboutOutOfSight, WaylandCase):
    def minimize_about(self, box):
        """Qt's own title bar draws minimize on the fixed dialog: its button
        is 63 px left of the frame's right edge, 15 px down from its top; the
        frame is 3 px wider each side and 30 px taller than the client."""
        left, top, right, _ = box
        d.click_at(right + 1 + 3 - 63, top - 30 + 15)


if __name__ == "__main__":
    unittest.main()
