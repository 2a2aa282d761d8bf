# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""KDE's window manager on X11, with its Breeze title bar."""
import unittest

import tarvelia_case
import window_manager_cases


def setUpModule():
    tarvelia_case.setUpModule(window_manager=("kwin_x11", "--replace"))


class KWinX11(window_manager_cases.WindowManagerCases):
    pass


if __name__ == "__main__":
    unittest.main()
