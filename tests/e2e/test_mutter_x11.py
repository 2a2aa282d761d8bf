# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""GNOME's window manager on X11, as an Xorg session runs it; its title bar
has a close button alone."""
import unittest

import tarvelia_case
import test_scaled_fit
import window_manager_cases


def setUpModule():
    tarvelia_case.setUpModule(window_manager=("mutter", "--x11", "--replace"))


class MutterX11(window_manager_cases.WindowManagerCases):
    pass


class MutterX11At120(test_scaled_fit.ScaledFit, tarvelia_case.TarveliaCase):
    """Every view to the device pixel, at 1.25 device pixels to one."""
    dpi = 120


class MutterX11Scaled200(test_scaled_fit.MovedWindow, tarvelia_case.TarveliaCase):
    """The edges kept where the user moved the window, at Qt's scale factor
    2."""
    scale = 2.0


if __name__ == "__main__":
    unittest.main()
