# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""Alt+S under a Russian-only keyboard layout on Wayland: the compositor
(TARVELIA_COMPOSITOR, KWin by default) holds the layout and gives «ы» for
the key; the key still presses System Info."""
import os
import unittest

import desktop as d
import nested_wayland
from nested_wayland import ABOUT_TITLE, KeyboardUse, WaylandCase


def setUpModule():
    # The compositors take the layout libxkbcommon is given by default.
    os.environ["XKB_DEFAULT_LAYOUT"] = "ru"
    nested_wayland.start(os.environ.get("TARVELIA_COMPOSITOR", "kwin"))


def tearDownModule():
    nested_wayland.tarvelia_case.tearDownModule()
    os.environ.pop("XKB_DEFAULT_LAYOUT", None)


class RussianAlone(KeyboardUse, WaylandCase):
    def test_alt_s_is_the_key_of_ы(self):
        self.has_the_keyboard()
        self.choose_by_keys("Справка", 2, self.origin())
        about = d.wait_for(lambda: d.find(self.app, "dialog", ABOUT_TITLE), what="the About window")
        d.wait_for(lambda: about.getState().contains(d.atspi().STATE_ACTIVE), what="About active")
        # The key that bears S on a PC keyboard, held with Alt: «ы» in this layout.
        d.key("alt+s")
        box = d.wait_for(lambda: d.find(self.app, "dialog", "Tarvelia") or d.find(self.app, "alert", "Tarvelia"),
                         what="the System Info message")
        labels = [label.name for label in d.find_all(box, "label")]
        self.assertIn("System Information Is Unavailable At This Time", labels)
        d.wait_for(lambda: box.getState().contains(d.atspi().STATE_ACTIVE), what="the message active")
        d.key("Return")
        d.wait_for(lambda: about.getState().contains(d.atspi().STATE_ACTIVE), what="About active again")
        d.key("Escape")
        d.wait_for(lambda: not d.find(self.app, "dialog", ABOUT_TITLE), what="About closed")


if __name__ == "__main__":
    unittest.main()
