# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""Keys named by a Latin letter under a Russian keyboard layout on X11: the
physical key sets them off, whether a Latin layout is configured beside the
Russian one (either group) or not at all."""
import unittest

import desktop as d
from tarvelia_case import setUpModule, tearDownModule  # noqa: F401
from test_about import ABOUT_TITLE, AboutCase

RULE = "-" * 27


class RussianLayout:
    """Mixed into an AboutCase with `layout`, the list setxkbmap is given."""
    layout = None

    def setUp(self):
        d.run(["setxkbmap", "-layout", self.layout])
        super().setUp()

    def tearDown(self):
        super().tearDown()
        d.run(["setxkbmap", "-layout", "us"])

    def test_alt_s_is_the_key_of_ы(self):
        _, dialog = self.open_about()
        # A mnemonic needs its window active in the program too.
        d.wait_for(lambda: dialog.getState().contains(d.atspi().STATE_ACTIVE), what="About active")
        # The key that gives «ы» in the Russian group, held with Alt.
        d.key("alt+Cyrillic_yeru")
        box = self.message_box("Tarvelia")
        self.assertIn("System Information Is Unavailable At This Time", self.message_text(box))
        self.dismiss(box)
        d.wait_for(lambda: d.active_window_name() == ABOUT_TITLE, what="the About window back")
        d.key("Escape")
        d.wait_for(self.about_closed, what="Esc to close the window")

    def test_ctrl_c_is_the_key_of_с(self):
        self.choose("Сервис", "по сей день")
        box = self.message_box("Разница в датах...")
        d.wait_for(lambda: d.active_window_name() == box.name, what="the box to take the focus")
        d.wait_for(lambda: box.getState().contains(d.atspi().STATE_ACTIVE), what="the box active")
        d.key("ctrl+Cyrillic_es")
        self.assertEqual(d.wait_for(d.clipboard, what="the clipboard"),
                         f"{RULE}\nРазница в датах...\n{RULE}\nCегодня ... {self.today:%d.%m.%Y}\n{RULE}\nOK\n{RULE}\n")
        self.dismiss(box)


class RussianAlone(RussianLayout, AboutCase):
    layout = "ru"


class RussianFirst(RussianLayout, AboutCase):
    layout = "ru,us"


class RussianSecond(RussianLayout, AboutCase):
    # xdotool turns to the group that holds the key it is asked for.
    layout = "us,ru"


del AboutCase  # its own tests run in test_about

if __name__ == "__main__":
    unittest.main()
