# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""Keyboard alone, with a screen reader's listener on the accessibility bus:
every move is heard, both reports can be fed, the About controls are named."""
import datetime
import os
import sys
import unittest

import desktop as d
import reports
import tarvelia_case
from test_about import ABOUT_TITLE, AboutCase, lines
from tarvelia_case import MONTHS, spoken, setUpModule, tearDownModule  # noqa: F401

TITLES = ["Январь", "Февраль", "Март", "Апрель", "Май", "Июнь", "Июль", "Август", "Сентябрь", "Октябрь",
          "Ноябрь", "Декабрь"]


class KeyboardAndReader(AboutCase):
    def setUp(self):
        # The listener registers before the program starts, as a screen
        # reader does: the toolkit sends only what someone has asked for.
        self.heard_path = os.path.join(os.environ["XDG_RUNTIME_DIR"], f"heard-{os.getpid()}-{id(self)}")
        self.listener = tarvelia_case.desktop().spawn(
            [sys.executable, os.path.join(os.path.dirname(__file__), "atspi_listener.py"), self.heard_path])
        d.wait_for(lambda: "ready" in self.heard_lines(), what="the listener")
        super().setUp()
        d.run(["xdotool", "windowactivate", "--sync", str(self.window)])
        d.wait_for(lambda: self.cell(self.today).getState().contains(d.atspi().STATE_FOCUSED),
                   what="the calendar focused")

    def tearDown(self):
        super().tearDown()
        self.listener.terminate()
        self.listener.wait(timeout=d.DEADLINE)
        if os.path.exists(self.heard_path):
            os.remove(self.heard_path)

    def heard_lines(self):
        if not os.path.exists(self.heard_path):
            return []
        with open(self.heard_path) as heard:
            return heard.read().splitlines()

    def heard_focus_on(self, date, since):
        """Whether the listener heard the focus land on the day's cell."""
        for line in self.heard_lines()[since:]:
            kind, role, name, description, detail = (line.split("\t") + [""] * 5)[:5]
            if role == "table cell" and name == spoken(date):
                if kind == "focus:" or (kind == "object:state-changed:focused" and detail == "1") \
                        or kind == "object:active-descendant-changed":
                    return True
        return False

    def selected(self, date):
        return self.cell(date).getState().contains(d.atspi().STATE_SELECTED)

    def test_right_names_the_next_day(self):
        since = len(self.heard_lines())
        d.key("Right")
        tomorrow = self.today + datetime.timedelta(days=1)
        d.wait_for(lambda: self.heard_focus_on(tomorrow, since), what="the next day heard")
        since = len(self.heard_lines())
        d.key("Next")  # Page Down: the same day a month on, in other months shown
        d.wait_for(lambda: self.heard_focus_on(add_month(tomorrow), since), what="the day a month on heard")

    def focus_events(self, since):
        """The objects the focus went to, as a screen reader hears it."""
        events = [(line.split("\t") + [""] * 5)[:5] for line in self.heard_lines()[since:]]
        return [(role, name) for kind, role, name, _, detail in events
                if kind == "object:state-changed:focused" and detail == "1"]

    def test_one_key_gives_one_focus_event(self):
        tomorrow = self.today + datetime.timedelta(days=1)
        since = len(self.heard_lines())
        heard = []
        for key, focus in (("Right", ("table cell", spoken(tomorrow))), ("Left", ("table cell", spoken(self.today))),
                           ("F10", ("menu item", "Вид")), ("Right", ("menu item", "по сей день")),
                           ("Down", ("menu item", "от и до...")), ("Right", ("menu item", "Вызов справки"))):
            d.key(key)
            heard.append(focus)
            d.wait_for(lambda: self.focus_events(since)[-1:] == [focus], what=f"{key} to focus {focus}")
        # The last key's event is in: each key before it was heard once.
        self.assertEqual(self.focus_events(since), heard)

    def test_f10_then_escape_twice_gives_the_keys_back_to_the_calendar(self):
        d.key("F10")
        d.wait_for(lambda: self.popup_items("Вид"), what="the View menu open")
        d.key("Escape")
        d.key("Escape")
        d.wait_for(lambda: not self.popup_items("Вид") and self.cell(self.today).getState().contains(
            d.atspi().STATE_FOCUSED), what="the View menu closed and the calendar focused")
        d.key("Left")
        yesterday = self.today - datetime.timedelta(days=1)
        d.wait_for(lambda: self.selected(yesterday), what="Left to move the date")

    def test_a_view_chosen_through_f10_gives_the_keys_back(self):
        d.key("F10")
        d.wait_for(lambda: self.popup_items("Вид"), what="the View menu open")
        d.key("Down")
        d.key("Return")
        d.wait_for(lambda: self.calendar_size() == (495, 158), what="three months")
        d.key("Right")
        tomorrow = self.today + datetime.timedelta(days=1)
        d.wait_for(lambda: self.selected(tomorrow), what="Right to move the date")

    def test_space_feeds_the_from_and_to_report(self):
        a = self.today + datetime.timedelta(days=2)
        b = self.today + datetime.timedelta(days=9)
        d.key("Right", "Right", "space")
        d.wait_for(lambda: self.selected(a), what="day A")
        d.key("Down", "space")
        d.wait_for(lambda: self.selected(b), what="day B")
        d.key("F10", "Right")
        d.wait_for(lambda: self.popup_items("Сервис"), what="the Service menu")
        d.key("Up", "Return")  # up from the top wraps to «от и до...», the last item
        box = self.message_box(reports.TITLE)
        self.assertEqual(reports.told(self.message_text(box)), ([b, a], 7))
        self.dismiss(box)
        d.key("Left")
        d.wait_for(lambda: self.selected(b - datetime.timedelta(days=1)), what="the keys back on the calendar")

    def test_the_tree_has_named_days_headers_titles_and_arrows(self):
        today = self.cell(self.today)
        self.assertEqual(today.name, spoken(self.today))
        self.assertEqual(today.description, "сегодня")
        other = self.today.replace(day=2 if self.today.day == 1 else 1)
        self.assertEqual(self.cell(other).description, "")
        names = {(child.getRoleName(), child.name) for child in
                 (self.table.getChildAtIndex(i) for i in range(10))}
        self.assertIn(("push button", "Предыдущие месяцы"), names)
        self.assertIn(("push button", "Следующие месяцы"), names)
        self.assertIn(("table column header", "понедельник"), names)
        self.assertIn(("heading", f"{TITLES[self.today.month - 1]} {self.today.year}"), names)
        [arrow] = [self.table.getChildAtIndex(i) for i in range(2)
                   if self.table.getChildAtIndex(i).name == "Следующие месяцы"]
        action = arrow.queryAction()
        self.assertEqual(action.getName(0), "Press")
        action.doAction(0)
        next_month = (self.today.replace(day=1) + datetime.timedelta(days=32)).replace(day=15)
        d.wait_for(lambda: d.find(self.table, "table cell",
                                  where=lambda c: c.name == spoken(next_month)),
                   what="the next month shown")

    def test_about_controls_are_named_and_links_can_be_pressed(self):
        _, dialog = self.open_about()
        d.key("Tab")
        picture = d.wait_for(lambda: d.find(dialog, where=lambda n: n.getState().contains(d.atspi().STATE_FOCUSED)
                                            and n.getRoleName() != "dialog"), what="the focused picture")
        self.assertEqual(picture.name, "Tarvelia")
        link = d.find(dialog, "link", "https://tarvelia.example/.")
        self.assertIsNotNone(link)
        self.assertFalse(link.getState().contains(d.atspi().STATE_FOCUSABLE))
        link.queryAction().doAction(0)
        d.wait_for(lambda: lines(self.opened) == ["https://tarvelia.example/."], what="the web link opened")
        self.assertEqual(d.active_window_name(), ABOUT_TITLE)


def add_month(date):
    """The same day a month on, or the month's last day, as Page Down moves."""
    year, month = (date.year + 1, 1) if date.month == 12 else (date.year, date.month + 1)
    for day in range(date.day, 27, -1):
        try:
            return date.replace(year=year, month=month, day=day)
        except ValueError:
            continue
    return date.replace(year=year, month=month, day=min(date.day, 28))



if __name__ == "__main__":
    unittest.main()
