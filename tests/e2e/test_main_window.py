# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""The main window as a user meets it: title, place, size, menus, a click."""
import unittest

import desktop as d
from tarvelia_case import TarveliaCase, setUpModule, tearDownModule  # noqa: F401
from views import MONTH_VIEW, offered, pixels


class MainWindow(TarveliaCase):
    def test_title_reads_exactly(self):
        self.assertEqual(d.wm_name(self.window), "Календарь")

    def test_client_area_opens_at_its_corner(self):
        # The client area is what lies under the menu bar: the calendar's corner.
        x, y, _, _ = d.extents(self.table)
        self.assertEqual((x, y), (pixels(1485), pixels(2040)))

    def test_outer_size_is_calendar_plus_allowances(self):
        width, height = self.calendar_size()
        self.assertEqual((width, height), (165, 158))
        outer_width, outer_height = d.outer_size(self.window)
        self.assertAlmostEqual(outer_width, width + pixels(150), delta=2)
        self.assertAlmostEqual(outer_height, height + pixels(850), delta=2)

    def test_menus_offer_what_the_load_step_leaves(self):
        self.assertEqual(self.offered("Вид"), [view.caption for view in offered(MONTH_VIEW)])
        self.assertEqual(self.offered("Сервис"), ["по сей день", "от и до..."])
        self.assertEqual(self.offered("Справка"), ["Вызов справки", "О программе"])

    def test_today_is_selected_and_a_click_selects_a_day(self):
        atspi = d.atspi()
        self.assertTrue(self.cell(self.today).getState().contains(atspi.STATE_SELECTED))
        other = self.today.replace(day=10 if self.today.day != 10 else 11)
        self.click_day(other)
        d.wait_for(lambda: self.cell(other).getState().contains(atspi.STATE_SELECTED),
                   what="the clicked day selected")
        self.assertFalse(self.cell(self.today).getState().contains(atspi.STATE_SELECTED))

    def test_keyboard_reaches_the_menus(self):
        d.run(["xdotool", "windowactivate", "--sync", str(self.window)])
        d.key("F10")
        d.wait_for(lambda: self.popup_items("Вид"), what="the View menu open")
        d.key("Down")
        d.key("Return")
        d.wait_for(lambda: self.calendar_size() == (495, 158), what="three months")

    def test_closing_ends_the_program(self):
        d.run(["xdotool", "windowactivate", "--sync", str(self.window)])
        d.key("alt+F4")
        self.assertEqual(self.process.wait(timeout=d.scaled(d.DEADLINE)), 0)


if __name__ == "__main__":
    unittest.main()
