# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""On a screen smaller than a year, the window still takes the year's size."""
import unittest

import desktop as d
import tarvelia_case
from tarvelia_case import TarveliaCase, tearDownModule, twips  # noqa: F401


def setUpModule():
    tarvelia_case.setUpModule(640, 480)


class SmallScreen(TarveliaCase):
    def test_year_window_exceeds_the_screen(self):
        self.choose("Вид", "Год")
        d.wait_for(lambda: self.calendar_size() == (660, 474), what="the year grid")
        width, height = d.wait_for(lambda: d.outer_size(self.window)
                                   if d.outer_size(self.window)[0] > 640 else None,
                                   what="the window past the screen's edge")
        self.assertAlmostEqual(width, 660 + twips(150), delta=2)
        self.assertAlmostEqual(height, 474 + twips(850), delta=2)
        # openbox itself moves a window larger than the screen back onto it,
        # so the corner is not checked here (it is in the widget tests).


if __name__ == "__main__":
    unittest.main()
