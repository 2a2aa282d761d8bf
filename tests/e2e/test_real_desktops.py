# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""The main and About windows with the settings desktop users have: a 14 pt
font and a dark palette through qt6ct, maximize, the opening corner, the
report box's title."""
import os
import subprocess
import tempfile
import time
import unittest

from PIL import Image

import desktop as d
from test_about import ABOUT_TITLE
from tarvelia_case import TarveliaCase, setUpModule, tearDownModule  # noqa: F401
import views
from views import MONTH_VIEW, VIEWS, YEAR_VIEW, offered


def qt6ct_home(font_points=None, dark=False):
    """A private XDG_CONFIG_HOME holding a qt6ct configuration."""
    home = tempfile.mkdtemp(prefix="tarvelia-qt6ct-")
    os.makedirs(os.path.join(home, "qt6ct"))
    lines = ["[Appearance]", "style=Fusion", "standard_dialogs=default", "icon_theme=",
             f"custom_palette={'true' if dark else 'false'}",
             "color_scheme_path=/usr/share/qt6ct/colors/darker.conf", ""]
    if font_points:
        lines += ["[Fonts]", f'general="DejaVu Sans,{font_points},-1,5,50,0,0,0,0,0"',
                  f'fixed="DejaVu Sans Mono,{font_points},-1,5,50,0,0,0,0,0"', ""]
    with open(os.path.join(home, "qt6ct", "qt6ct.conf"), "w") as conf:
        conf.write("\n".join(lines))
    return home


def luminance(rgb):
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def pixels(box):
    """The screen's pixels in a rectangle."""
    x, y, width, height = (int(v) for v in box)
    with tempfile.NamedTemporaryFile(suffix=".png") as shot:
        subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage", shot.name],
                       check=True)
        return list(Image.open(shot.name).convert("RGB").getdata())


def drawn(box):
    """Whether something is drawn in the rectangle: more than one colour."""
    return len(set(pixels(box))) > 1


def text_contrast(box):
    """The contrast of text drawn in a screen rectangle: its most common
    colour is the background, the pixel farthest from it the text."""
    shown = pixels(box)
    background = max(set(shown), key=shown.count)
    lb = luminance(background)
    text = max(shown, key=lambda p: abs(luminance(p) - lb))
    lt = luminance(text)
    return (max(lb, lt) + 0.05) / (min(lb, lt) + 0.05)


class Settings(TarveliaCase):
    qt6ct = {}

    def setUp(self):
        self.config = qt6ct_home(**self.qt6ct)
        self.env = {"QT_QPA_PLATFORMTHEME": "qt6ct", "XDG_CONFIG_HOME": self.config}
        super().setUp()

    def tearDown(self):
        super().tearDown()
        subprocess.run(["rm", "-rf", self.config], check=False)

    def menu_bar(self):
        return d.wait_for(lambda: d.find(self.frame, "menu bar"), what="the menu bar")

    def show_view(self, caption, width, height):
        if caption != MONTH_VIEW.caption:
            self.choose("Вид", caption)
        d.wait_for(lambda: d.outer_size(self.window)[0] >= width - 2, what=f"the view {caption}")
        # The program has taken the new size once its menu bar spans it.
        d.wait_for(lambda: d.extents(self.menu_bar())[2] == d.client_geometry(self.window)[2],
                   what=f"the menu bar laid out for {caption}")


class LargeFont(Settings):
    qt6ct = {"font_points": 14}

    def test_every_menu_title_shows_in_every_view(self):
        for view in VIEWS:
            caption = view.caption
            with self.subTest(view=caption):
                self.show_view(caption, *view.outer())
                bx, _, bwidth, _ = d.extents(self.menu_bar())
                for title in ["Вид", "Сервис", "Справка"]:
                    x, _, w, _ = d.extents(self.menu_title(title))
                    self.assertGreater(w, 0, title)
                    self.assertLessEqual(x + w, bx + bwidth, title)
                # The whole calendar is in the window too.
                cx, cy, cw, ch = d.extents(self.table)
                wx, wy, ww, wh = d.client_geometry(self.window)
                self.assertLessEqual(cx + cw, wx + ww)
                self.assertLessEqual(cy + ch, wy + wh)
                if view == MONTH_VIEW:
                    self.choose("Вид", YEAR_VIEW.caption)  # so that the month is offered next
                    self.choose("Вид", MONTH_VIEW.caption)

    def test_about_through_the_help_menu(self):
        self.choose("Справка", "О программе")
        d.wait_for(lambda: d.window_by_name(ABOUT_TITLE, self.process.pid), what="the About window")


class DarkPalette(Settings):
    qt6ct = {"dark": True}

    def test_menu_titles_and_the_version_read(self):
        for title in ["Вид", "Сервис", "Справка"]:
            box = d.extents(self.menu_title(title))
            d.wait_for(lambda: drawn(box), what=f"the title {title} drawn")
            contrast = text_contrast(box)
            self.assertGreaterEqual(contrast, 4.5, title)
        self.choose("Справка", "О программе")
        d.wait_for(lambda: d.window_by_name(ABOUT_TITLE, self.process.pid), what="the About window")
        dialog = d.wait_for(lambda: d.find(self.app, "dialog", ABOUT_TITLE), what="the About dialog")
        version = d.wait_for(lambda: d.find(dialog, "label", "Version 1.1.1"), what="the version")
        d.wait_for(lambda: drawn(d.extents(version)), what="the version drawn")
        self.assertGreaterEqual(text_contrast(d.extents(version)), 4.5)


class WindowStates(TarveliaCase):
    def net_wm_state(self):
        return d.run(["xprop", "-id", str(self.window), "_NET_WM_STATE"])

    def test_maximize_stays_until_the_next_view(self):
        d.run(["wmctrl", "-i", "-r", str(self.window), "-b", "add,maximized_vert,maximized_horz"])
        d.wait_for(lambda: "MAXIMIZED_VERT" in self.net_wm_state(), what="maximized")
        time.sleep(2)  # not a wait for an event: the state must hold meanwhile
        self.assertIn("MAXIMIZED_VERT", self.net_wm_state())
        day = self.today.replace(day=15 if self.today.day != 15 else 16)
        self.click_day(day)
        d.wait_for(lambda: self.cell(day).getState().contains(d.atspi().STATE_SELECTED), what="the day clicked")
        self.assertIn("MAXIMIZED_VERT", self.net_wm_state())
        self.assertGreater(d.outer_size(self.window)[0], 1000)
        view = offered(MONTH_VIEW)[0]
        self.choose("Вид", view.caption)
        d.wait_for(lambda: "MAXIMIZED" not in self.net_wm_state(), what="the normal state back")
        outer = view.outer()
        d.wait_for(lambda: all(abs(a - b) <= 1 for a, b in zip(d.outer_size(self.window), outer)),
                   what=f"the fitted {outer}")

    def test_the_calendar_opens_at_its_corner(self):
        x, y, _, _ = d.extents(self.table)
        self.assertEqual((x, y), (views.pixels(1485), views.pixels(2040)))

    def test_the_report_box_shows_its_title_whole(self):
        self.choose("Сервис", "по сей день")
        title = "Разница в датах..."
        box = d.wait_for(lambda: d.window_by_name(title, self.process.pid), what="the report box")
        d.wait_for(lambda: d.frame_extents(box), what="its frame")
        # Openbox's title font is Sans Bold 8 pt; its title, its window menu
        # and three buttons need about 230 px. Before, the box was 214 wide.
        self.assertGreaterEqual(d.outer_size(box)[0], 240)
        d.key("Return")


if __name__ == "__main__":
    unittest.main()
