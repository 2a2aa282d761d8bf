# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""KDE's compositor on Wayland at scale 1 and 2: every menu by keyboard
(KWin leaves the keyboard on no surface between one popup and the next,
which Qt takes for the application losing the focus), and an About window
minimized from KWin's title bar, which never tells the program, comes
back."""
import os
import unittest

import desktop as d
import nested_wayland
import tarvelia_case
from nested_wayland import AboutOutOfSight, KeyboardMenus, WaylandCase

# What KWin's title bar button does, through KWin's own scripting.
MINIMIZE = "workspace.activeClient.minimized = true;"


def setUpModule():
    nested_wayland.start("kwin", scale=int(os.environ.get("TARVELIA_KWIN_SCALE", "1")))


def kwin_script(source):
    path = os.path.join(tarvelia_case.desktop().home, f"script-{len(os.listdir(tarvelia_case.desktop().home))}.js")
    with open(path, "w") as script:
        script.write(source)
    call = ["dbus-send", "--session", "--print-reply", "--dest=org.kde.KWin", "/Scripting"]
    d.run(call + ["org.kde.kwin.Scripting.loadScript", f"string:{path}"])
    d.run(call + ["org.kde.kwin.Scripting.start"])


class KWinKeyboard(KeyboardMenus, WaylandCase):
    pass


class KWinAbout(AboutOutOfSight, WaylandCase):
    def minimize_about(self, box):
        kwin_script(MINIMIZE)


if __name__ == "__main__":
    unittest.main()
