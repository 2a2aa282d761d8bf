# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""KDE's compositor on Wayland draws the title bar itself and never tells
its size: the client is the calendar and the menu bar, so no empty band
shows under the calendar, and every View choice fits so."""
import unittest

import desktop as d
import nested_wayland
from nested_wayland import WaylandCase
from views import MONTH_VIEW, TOUR


def setUpModule():
    nested_wayland.start("kwin")


class KWinWayland(WaylandCase):
    def assert_no_band(self):
        _, y, width, height = self.calendar()
        self.assertEqual(self.client(), (width, y + height))

    def test_the_client_is_the_calendar_and_the_menu_bar(self):
        d.wait_for(lambda: self.calendar()[2] == MONTH_VIEW.calendar()[0], what="the month shown")
        self.assert_no_band()
        for view in TOUR:
            with self.subTest(view=view.caption):
                self.choose("Вид", view.caption)
                d.wait_for(lambda: self.calendar()[2:] == view.calendar(), what=f"{view.caption} shown")
                self.round_trip()
                self.assert_no_band()


if __name__ == "__main__":
    unittest.main()
