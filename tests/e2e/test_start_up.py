# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""How the program starts: no argument changes it, its own load of the font
configuration draws what fontconfig's draws, and without a display it says
so plainly."""
import io
import os
import socket
import subprocess
import unittest

from PIL import Image

import desktop as d
from tarvelia_case import BINARY, TarveliaCase, setUpModule, tearDownModule  # noqa: F401
from views import pixels


class ArgumentsChangeNothing(TarveliaCase):
    args = ("-reverse", "-qwindowtitle", "Foo", "-qwindowgeometry", "300x300+500+500")

    def test_title_place_size_and_direction_as_without_arguments(self):
        self.assertEqual(d.wm_name(self.window), "Календарь")
        x, y, _, _ = d.extents(self.table)
        self.assertEqual((x, y), (pixels(1485), pixels(2040)))
        outer_width, outer_height = d.outer_size(self.window)
        self.assertAlmostEqual(outer_width, 175, delta=2)
        self.assertAlmostEqual(outer_height, 215, delta=2)
        # Left to right: «Вид» stands left of «Справка», the arrow to the
        # earlier months left of the one to the later.
        view_x = d.extents(self.menu_title("Вид"))[0]
        help_x = d.extents(self.menu_title("Справка"))[0]
        self.assertLess(view_x, help_x)


class ReadsNoImageFile(TarveliaCase):
    """The icons and the About picture are built from pixels in the
    program: no image-format plugin, nor the SVG or JPEG library they pull
    in, is loaded for the main window or the About window."""

    def loaded_image_libraries(self):
        with open(f"/proc/{self.process.pid}/maps") as maps:
            paths = {line.split()[-1] for line in maps if "/" in line}
        return sorted(p for p in paths if "/imageformats/" in p or "/iconengines/" in p
                      or "libQt6Svg" in p or "libjpeg" in p)

    def test_main_window_and_about_load_no_image_plugin(self):
        self.assertEqual(self.loaded_image_libraries(), [])
        self.choose("Справка", "О программе")
        d.wait_for(lambda: d.window_by_name("О программе Tarvelia", self.process.pid), what="the About window")
        d.wait_for(lambda: d.find(self.app, "dialog", "О программе Tarvelia"), what="the About dialog")
        self.assertEqual(self.loaded_image_libraries(), [])


def window_image(window):
    shot = subprocess.run(["import", "-window", str(window), "png:-"], capture_output=True, check=True).stdout
    return Image.open(io.BytesIO(shot)).convert("RGB")


def settled_image(window):
    """The window's pixels once two captures in a row agree: drawn."""
    previous = []

    def same_twice():
        shot = window_image(window)
        settled = bool(previous) and shot.tobytes() == previous[-1].tobytes()
        previous.append(shot)
        return shot if settled else None
    return d.wait_for(same_twice, what="the window drawn")


class SameFontsEitherWay(TarveliaCase):
    """The program loads the font configuration itself, without fontconfig's
    folder of configuration templates; with FC_DEBUG set (fontconfig's start
    prints it) it leaves the load to fontconfig's own start. The main window
    and the About window draw the same pixels either way."""

    def windows(self):
        main = settled_image(self.window)
        self.choose("Справка", "О программе")
        about = d.wait_for(lambda: d.window_by_name("О программе Tarvelia", self.process.pid),
                           what="the About window")
        return {"main window": main, "About window": settled_image(about)}

    def test_main_and_about_windows_draw_the_same(self):
        own = self.windows()
        self.tearDown()
        self.env = {"FC_DEBUG": "0"}
        self.setUp()
        usual = self.windows()
        for name, image in own.items():
            self.assertEqual(image.size, usual[name].size, name)
            self.assertTrue(image.tobytes() == usual[name].tobytes(), f"the {name} draws other pixels")


class NoDisplay(unittest.TestCase):
    def run_without(self, **env):
        environment = {k: v for k, v in os.environ.items()
                       if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        environment.update(env)
        return subprocess.run([BINARY], env=environment, capture_output=True, text=True,
                              timeout=d.scaled(d.DEADLINE))

    def test_no_display_variable(self):
        result = self.run_without()
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr,
                         "Tarvelia: no display found: neither DISPLAY nor WAYLAND_DISPLAY is set.\n")

    def test_a_display_with_no_server(self):
        # A display of the test's own that no server can take: a port it
        # holds and never listens on (display N is TCP port 6000 + N).
        with socket.socket() as held:
            held.bind(("127.0.0.1", 0))
            display = f"127.0.0.1:{held.getsockname()[1] - 6000}"
            result = self.run_without(DISPLAY=display)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr, f"Tarvelia: no display found: cannot connect to {display}.\n")


if __name__ == "__main__":
    unittest.main()
