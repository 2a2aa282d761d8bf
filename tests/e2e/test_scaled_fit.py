# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""The fit on scaled X11 desktops (Xft.dpi 120, 144 and 192, or Qt's scale
factor 1.25, 1.5 and 2: that many device pixels to each logical one) with
openbox: every view's outer size is the two sums in device pixels, to the
pixel, although no whole logical size reaches some of them; the edges kept
where the user moved the window; a view too tall for the screen, which
openbox moves onto it, and the next view back where the window stood."""
import unittest

import desktop as d
from tarvelia_case import TarveliaCase, setUpModule, tearDownModule  # noqa: F401
from views import MONTH_VIEW, TOUR, VIEWS, YEAR_VIEW


class MovedWindow:
    """A View choice after the user moved the window, at `dpi` and Qt's
    scale factor `scale`, for a TarveliaCase on any X11 window manager: the
    client's left and top edges stay where the user put them, to the device
    pixel, also where that is no whole logical pixel."""
    dpi = 96
    scale = 1.0
    screen = (1280, 1024)
    # Where the user moves the window (device pixels) and the views then
    # chosen: between logical pixels at 1.25, 1.5 and 2 to one, and every
    # view within the screen at 2 (the window manager would move it there).
    MOVES = (((101, 301), (VIEWS[1], MONTH_VIEW)), ((203, 157), (VIEWS[2], MONTH_VIEW)))

    @property
    def env(self):
        return {"QT_SCALE_FACTOR": str(self.scale)} if self.scale != 1 else {}

    @property
    def ratio(self):
        return self.dpi / 96 * self.scale

    def setUp(self):
        d.set_font_dpi(self.dpi)
        super().setUp()

    def tearDown(self):
        super().tearDown()
        d.set_font_dpi(96)

    def click(self, node):
        # Qt gives the accessibility bus logical coordinates; the pointer
        # moves in device pixels.
        x, y, width, height = d.extents(node)
        d.click_at((x + width / 2) * self.ratio, (y + height / 2) * self.ratio)

    def open_menu(self, caption):
        self.click(self.menu_title(caption))
        return d.wait_for(lambda: self.popup_items(caption), what=f"items of {caption}")

    def choose(self, caption, item_caption):
        [item] = [i for i in self.open_menu(caption) if i.name == item_caption]
        self.click(item)

    def test_a_view_choice_keeps_the_edges_where_the_user_moved_the_window(self):
        title = self.menu_title("Вид")
        for place, views in self.MOVES:
            before, seen = d.client_geometry(self.window)[:2], d.extents(title)
            d.run(["xdotool", "windowmove", str(self.window), *map(str, place)])
            d.wait_for(lambda: d.client_geometry(self.window)[:2] != before, what=f"the window moved to {place}")
            # The menu is clicked where the program says it is.
            d.wait_for(lambda: d.extents(title) != seen, what="the program to follow the move")
            corner = d.client_geometry(self.window)[:2]
            if self.ratio != 1:
                self.assertTrue(any((c / self.ratio) % 1 for c in corner), f"{corner} is whole logical pixels")
            for view in views:
                with self.subTest(place=corner, view=view.caption):
                    self.choose("Вид", view.caption)
                    outer = view.outer(self.dpi * self.scale)
                    d.wait_for(lambda: d.outer_size(self.window) == outer, what=f"{view.caption} fitted to {outer}")
                    self.assertEqual(d.client_geometry(self.window)[:2], corner)


class ScaledFit(MovedWindow):
    """The cases at `dpi`, for a TarveliaCase on any X11 window manager."""

    def on_screen(self, corner, outer):
        """Whether a window of `outer` size whose client stands at `corner`
        lies within the screen (openbox moves it onto the screen if not)."""
        left, _, top, _ = d.frame_extents(self.window)
        return corner[0] - left + outer[0] <= self.screen[0] and corner[1] - top + outer[1] <= self.screen[1]

    def test_every_view_fits_in_device_pixels(self):
        corner = d.client_geometry(self.window)[:2]
        d.wait_for(lambda: d.outer_size(self.window) == MONTH_VIEW.outer(self.dpi), what=f"one month at {self.dpi} DPI")
        for view in TOUR:
            with self.subTest(view=view.caption):
                self.choose("Вид", view.caption)
                outer = view.outer(self.dpi)
                kept = self.on_screen(corner, outer)
                d.wait_for(lambda: d.outer_size(self.window) == outer
                           and (d.client_geometry(self.window)[:2] == corner or not kept),
                           what=f"{view.caption} fitted to {outer} at {corner}, "
                                f"not {d.outer_size(self.window)} at {d.client_geometry(self.window)[:2]}")


class At96(MovedWindow, TarveliaCase):
    pass


class Scaled125(MovedWindow, TarveliaCase):
    scale = 1.25


class Scaled150(MovedWindow, TarveliaCase):
    scale = 1.5


class Scaled200(MovedWindow, TarveliaCase):
    scale = 2.0


class At120(ScaledFit, TarveliaCase):
    dpi = 120


class At144(ScaledFit, TarveliaCase):
    dpi = 144


class At192(ScaledFit, TarveliaCase):
    dpi = 192

    def test_the_edges_come_back_after_openbox_moved_a_year_onto_the_screen(self):
        # The year, 1061 px high, is taller than the 1024 px screen; the
        # place the user moved the window to is between logical pixels.
        title = self.menu_title("Вид")
        before, seen = d.client_geometry(self.window)[:2], d.extents(title)
        d.run(["xdotool", "windowmove", str(self.window), "101", "301"])
        d.wait_for(lambda: d.client_geometry(self.window)[:2] != before, what="the window moved")
        d.wait_for(lambda: d.extents(title) != seen, what="the program to follow the move")
        corner = d.client_geometry(self.window)[:2]
        year = YEAR_VIEW.outer(self.dpi)
        self.choose("Вид", YEAR_VIEW.caption)
        d.wait_for(lambda: d.outer_size(self.window) == year, what=f"the year's {year}")
        d.wait_for(lambda: d.client_geometry(self.window)[:2] != corner, what="openbox to move the year")
        self.choose("Вид", MONTH_VIEW.caption)
        month = MONTH_VIEW.outer(self.dpi)
        d.wait_for(lambda: d.outer_size(self.window) == month and d.client_geometry(self.window)[:2] == corner,
                   what=f"one month back at {corner}")


if __name__ == "__main__":
    unittest.main()
