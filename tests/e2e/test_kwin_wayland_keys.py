# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""KDE's compositor on Wayland at scale 1 and 2: every menu by keyboard.
KWin leaves the keyboard on no surface between one popup and the next,
which Qt takes for the application losing the focus."""
import os
import unittest

import nested_wayland
from nested_wayland import KeyboardMenus, WaylandCase


def setUpModule():
    nested_wayland.start("kwin", scale=int(os.environ.get("TARVELIA_KWIN_SCALE", "1")))


class KWinKeyboard(KeyboardMenus, WaylandCase):
    pass


if __name__ == "__main__":
    unittest.main()
