# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""On a screen smaller than a year, the window still takes the year's size."""
import unittest

import desktop as d
import tarvelia_case
from tarvelia_case import TarveliaCase, tearDownModule  # noqa: F401
from views import MONTH_VIEW, YEAR_VIEW


def setUpModule():
    tarvelia_case.setUpModule(640, 480)


class SmallScreen(TarveliaCase):
    def test_year_window_exceeds_the_screen(self):
        year = YEAR_VIEW
        self.choose("Вид", year.caption)
        d.wait_for(lambda: self.calendar_size() == year.calendar(), what="the year grid")
        size = d.wait_for(lambda: d.outer_size(self.window) if d.outer_size(self.window)[0] > 640 else None,
                          what="the window past the screen's edge")
        self.assertEqual(size, year.outer())
        # openbox itself moves a window larger than the screen back onto it,
        # so the corner is not checked here (it is in the widget tests).

    def test_the_next_view_starts_from_the_edges_openbox_moved_it_from(self):
        corner = d.client_geometry(self.window)[:2]
        self.choose("Вид", YEAR_VIEW.caption)
        d.wait_for(lambda: d.client_geometry(self.window)[:2] != corner, what="openbox to move the year")
        self.choose("Вид", MONTH_VIEW.caption)
        month = MONTH_VIEW.outer()
        d.wait_for(lambda: d.outer_size(self.window) == month and d.client_geometry(self.window)[:2] == corner,
                   what=f"one month back at {corner}")


if __name__ == "__main__":
    unittest.main()
