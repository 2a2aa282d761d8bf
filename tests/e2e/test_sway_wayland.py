# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""sway, a tiling compositor on wlroots: every menu by keyboard at a
user's pace, and the calendar has the keys once the menus end."""
import unittest

import nested_wayland
from nested_wayland import KeyboardMenus, WaylandCase


def setUpModule():
    nested_wayland.start("sway")


class SwayKeyboard(KeyboardMenus, WaylandCase):
    pass


if __name__ == "__main__":
    unittest.main()
