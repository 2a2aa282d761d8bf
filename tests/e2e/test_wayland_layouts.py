# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""Alt+S under a Russian keyboard layout on Wayland, where the compositor
holds the layout: the key that bears S presses System Info whether the
Russian layout stands alone or beside a Latin one. TARVELIA_COMPOSITOR:
kwin (default) or weston; TARVELIA_LAYOUT: the layouts, "ru" by default
("us,ru": the Russian one chosen, as the second)."""
import os
import subprocess
import unittest

import desktop as d
import nested_wayland
from nested_wayland import ABOUT_TITLE, KeyboardUse, WaylandCase

COMPOSITOR = os.environ.get("TARVELIA_COMPOSITOR", "kwin")
LAYOUTS = os.environ.get("TARVELIA_LAYOUT", "ru")


def kde_keyboard(*call):
    return d.run(["dbus-send", "--session", "--print-reply", "--dest=org.kde.keyboard", "/Layouts",
                  f"org.kde.KeyboardLayouts.{call[0]}", *call[1:]])


def set_layouts(desktop):
    if COMPOSITOR == "kwin":
        # KWin's own keyboard settings, as System Settings writes them.
        folder = os.environ["XDG_CONFIG_HOME"]
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "kxkbrc"), "w") as settings:
            settings.write(f"[Layout]\nLayoutList={LAYOUTS}\nUse=true\n")
    else:
        # weston's X11 backend takes the X server's layouts.
        d.run(["setxkbmap", "-layout", LAYOUTS])


def setUpModule():
    nested_wayland.start(COMPOSITOR, before=set_layouts)
    russian = LAYOUTS.split(",").index("ru")
    if COMPOSITOR == "kwin" and "," in LAYOUTS:  # KWin offers the choice where there is one
        d.wait_for(lambda: "org.kde.keyboard" in d.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
             "org.freedesktop.DBus.ListNames"]), timeout=d.START_DEADLINE, what="KWin's keyboard layouts")
        # The layout chosen as a user chooses it from the panel.
        kde_keyboard("setLayout", f"uint32:{russian}")
        assert f"uint32 {russian}" in kde_keyboard("getLayout")
    elif russian:
        raise unittest.SkipTest(f"{COMPOSITOR}: the Russian layout only as the first")


def tearDownModule():
    nested_wayland.tarvelia_case.tearDownModule()


class RussianLayout(KeyboardUse, WaylandCase):
    def test_alt_s_is_the_key_of_ы(self):
        self.has_the_keyboard()
        self.choose_by_keys("Справка", 2, self.origin())
        about = d.wait_for(lambda: d.find(self.app, "dialog", ABOUT_TITLE), what="the About window")
        d.wait_for(lambda: about.getState().contains(d.atspi().STATE_ACTIVE), what="About active")
        # The key that bears S on a PC keyboard (X keycode 39), held with
        # Alt: «ы» in the compositor's Russian layout.
        d.key("alt+s" if COMPOSITOR == "kwin" else "alt+Cyrillic_yeru")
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
