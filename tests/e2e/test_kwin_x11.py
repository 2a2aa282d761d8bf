# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""KDE's window manager on X11, with its Breeze title bar."""
import unittest

import tarvelia_case
import test_scaled_fit
import window_manager_cases


def setUpModule():
    tarvelia_case.setUpModule(window_manager=("kwin_x11", "--replace"))


class KWinX11(window_manager_cases.WindowManagerCases):
    pass


class KWinX11At144(test_scaled_fit.ScaledFit, tarvelia_case.TarveliaCase):
    """Every view to the device pixel, at 1.5 device pixels to one."""
    dpi = 144


class KWinX11Scaled125(test_scaled_fit.MovedWindow, tarvelia_case.TarveliaCase):
    """The edges kept where the user moved the window, at Qt's scale factor
    1.25."""
    scale = 1.25


if __name__ == "__main__":
    unittest.main()
