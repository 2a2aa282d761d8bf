# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""View choices with real input, and the report boxes as a screen reader reads them."""
import unittest

import desktop as d
from tarvelia_case import TarveliaCase, setUpModule, tearDownModule  # noqa: F401
from reports import TITLE, told
from views import TOUR, offered


def text(date):
    return date.strftime("%d.%m.%Y")


class Views(TarveliaCase):
    def test_each_view_fits_the_window(self):
        corner = d.client_geometry(self.window)[:2]
        for view in TOUR:
            caption = view.caption
            with self.subTest(view=caption):
                self.choose("Вид", caption)
                d.wait_for(lambda: self.calendar_size() == view.calendar(), what=f"the {caption} grid")
                d.wait_for(lambda: d.outer_size(self.window) == view.outer(), what=f"the window fitted to {caption}")
                self.assertEqual(d.client_geometry(self.window)[:2], corner)
                self.assertEqual(self.offered("Вид"), [v.caption for v in offered(view)])


class Reports(TarveliaCase):
    def report(self, item):
        self.choose("Сервис", item)
        box = self.message_box(TITLE)
        texts = self.message_text(box)
        self.dismiss(box)
        return texts

    def test_ctrl_c_copies_the_whole_box(self):
        """Both reports: the title and the sentence the box shows, between
        rules, and the button, as Windows copies its own boxes."""
        rule = "-" * 27
        for item in ("по сей день", "от и до..."):
            with self.subTest(item=item):
                self.choose("Сервис", item)
                box = self.message_box("Разница в датах...")
                [sentence] = self.message_text(box)
                d.wait_for(lambda: d.active_window_name() == box.name, what="the box to take the focus")
                # And the program to know it: a window shortcut needs its window active.
                d.wait_for(lambda: box.getState().contains(d.atspi().STATE_ACTIVE), what="the box active")
                d.key("ctrl+c")
                copied = f"{rule}\nРазница в датах...\n{rule}\n{sentence}\n{rule}\nOK\n{rule}\n"
                # The last box's text may be there until this one's comes.
                d.wait_for(lambda: d.clipboard() == copied, what=f"the box on the clipboard: {copied!r}")
                self.dismiss(box)

    def test_s1_on_today(self):
        self.assertEqual(told(self.report("по сей день")), ([self.today], None))

    def test_s2_after_one_click_measures_to_start_up(self):
        day = self.today.replace(day=1) if self.today.day != 1 else self.today.replace(day=2)
        self.click_day(day)
        count = abs((day - self.today).days)
        self.assertEqual(told(self.report("от и до...")), ([day, self.today], count))

    def test_s2_names_the_latest_click_first(self):
        # Two days six apart, neither of them today (its report reads differently).
        a, b = (3, 9) if self.today.day not in (3, 9) else (4, 10)
        first, second = self.today.replace(day=a), self.today.replace(day=b)
        self.click_day(first)
        self.click_day(second)
        self.assertEqual(told(self.report("от и до...")), ([second, first], 6))
        self.assertEqual(told(self.report("по сей день")), ([second], abs((self.today - second).days)))


if __name__ == "__main__":
    unittest.main()
