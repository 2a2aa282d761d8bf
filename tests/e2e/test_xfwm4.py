# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""Xfce's window manager with its panel. xfwm4 changes the frame before it
reports the maximized state: the fit must not take that frame for its own,
or it undoes the first maximize."""
import unittest

import desktop as d
import tarvelia_case
import test_scaled_fit
import window_manager_cases


def setUpModule():
    desktop = tarvelia_case.setUpModule(window_manager=("xfwm4", "--replace"))
    desktop.spawn(["xfce4-panel"])


class Xfwm4(window_manager_cases.WindowManagerCases):
    def maximize(self):
        # The title bar's maximize button, as a user clicks it: xfwm4's
        # default theme puts it 40 px left of the frame's right edge.
        x, y, width, _ = d.client_geometry(self.window)
        left, right, top, _ = d.frame_extents(self.window)
        d.click_at(x + width + right - 40, y - top + 15)


class Xfwm4At192(test_scaled_fit.ScaledFit, tarvelia_case.TarveliaCase):
    """Every view to the device pixel at 2 device pixels to one, where the
    frame needs an odd client height."""
    dpi = 192


class Xfwm4Scaled150(test_scaled_fit.MovedWindow, tarvelia_case.TarveliaCase):
    """The edges kept where the user moved the window, at Qt's scale factor
    1.5."""
    scale = 1.5


if __name__ == "__main__":
    unittest.main()
