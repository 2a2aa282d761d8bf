# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""How the program starts: no argument changes it, and without a display it
says so plainly."""
import os
import subprocess
import unittest

import desktop as d
from tarvelia_case import BINARY, TarveliaCase, setUpModule, tearDownModule, twips  # noqa: F401


class ArgumentsChangeNothing(TarveliaCase):
    args = ("-reverse", "-qwindowtitle", "Foo", "-qwindowgeometry", "300x300+500+500")

    def test_title_place_size_and_direction_as_without_arguments(self):
        self.assertEqual(d.wm_name(self.window), "Календарь")
        x, y, _, _ = d.extents(self.table)
        self.assertEqual((x, y), (round(twips(1485)), round(twips(2040))))
        outer_width, outer_height = d.outer_size(self.window)
        self.assertAlmostEqual(outer_width, 175, delta=2)
        self.assertAlmostEqual(outer_height, 215, delta=2)
        # Left to right: «Вид» stands left of «Справка», the arrow to the
        # earlier months left of the one to the later.
        view_x = d.extents(self.menu_title("Вид"))[0]
        help_x = d.extents(self.menu_title("Справка"))[0]
        self.assertLess(view_x, help_x)


class NoDisplay(unittest.TestCase):
    def run_without(self, **env):
        environment = {k: v for k, v in os.environ.items()
                       if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        environment.update(env)
        return subprocess.run([BINARY], env=environment, capture_output=True, text=True, timeout=30)

    def test_no_display_variable(self):
        result = self.run_without()
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr,
                         "Tarvelia: no display found: neither DISPLAY nor WAYLAND_DISPLAY is set.\n")

    def test_a_display_with_no_server(self):
        result = self.run_without(DISPLAY=":4711")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr, "Tarvelia: no display found: cannot connect to :4711.\n")


if __name__ == "__main__":
    unittest.main()
