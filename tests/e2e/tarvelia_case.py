# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""The common ground of the end-to-end cases: one desktop per process, a
fresh Tarvelia for every test."""
import atexit
import datetime
import os
import unittest

import desktop as d

BINARY = os.environ.get("TARVELIA_BINARY", "")
MAIN_TITLE = "Календарь"
_desktop = None


def setUpModule(width=1280, height=1024, **desktop):
    """One desktop for the module's tests. It ends with the module, and also
    when its own start or the rest of the module's set-up fails, where
    tearDownModule never runs."""
    global _desktop
    _desktop = d.Desktop(width, height, **desktop)
    unittest.addModuleCleanup(_desktop.stop)
    atexit.register(_desktop.stop)  # an interrupted run skips the cleanups
    _desktop.start()
    return _desktop


def tearDownModule():
    if _desktop:
        _desktop.stop()


def desktop():
    """The module's desktop, to start other processes of the test with."""
    return _desktop


WEEKDAYS = ["понедельник", "вторник", "среда", "четверг", "пятница", "суббота", "воскресенье"]
MONTHS = ["января", "февраля", "марта", "апреля", "мая", "июня", "июля", "августа", "сентября",
          "октября", "ноября", "декабря"]


def spoken(date):
    """A day's name, as the calendar names it for a screen reader."""
    return f"{WEEKDAYS[date.weekday()]}, {date.day} {MONTHS[date.month - 1]} {date.year} г."


class TarveliaCase(unittest.TestCase):
    env = {}
    args = ()
    stderr = None  # the program's standard error: the test's own unless a file is given

    def setUp(self):
        self.assertTrue(os.path.exists(BINARY), f"no program at {BINARY!r}")
        self.today = datetime.date.today()
        self.process = _desktop.launch(BINARY, self.env, self.args, stderr=self.stderr)
        self.window = d.wait_for(lambda: d.window_by_name(MAIN_TITLE, self.process.pid),
                                 what="the main window")
        d.wait_for(lambda: d.frame_extents(self.window), what="the window frame")
        self.app = d.wait_for(lambda: d.application(self.process.pid), what="Tarvelia on the accessibility bus")
        self.frame = d.wait_for(lambda: d.find(self.app, "frame", MAIN_TITLE), what="the frame")
        self.table = d.wait_for(lambda: d.find(self.frame, "table"), what="the calendar")

    def tearDown(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait(timeout=d.DEADLINE)

    # --- menus ---
    def menu_title(self, caption):
        bar = d.wait_for(lambda: d.find(self.frame, "menu bar"), what="the menu bar")
        return d.wait_for(lambda: d.find(bar, "menu item", caption), what=f"menu {caption}")

    def open_menu(self, caption):
        d.click(self.menu_title(caption))
        return d.wait_for(lambda: self.popup_items(caption), what=f"items of {caption}")

    def popup_items(self, caption):
        popup = d.find(self.menu_title(caption), "popup menu")
        if popup is None or not popup.getState().contains(d.atspi().STATE_SHOWING):
            return None
        items = d.find_all(popup, "menu item", showing_only=True)
        return items if items and all(d.extents(i)[2] > 0 for i in items) else None

    def choose(self, caption, item_caption):
        items = self.open_menu(caption)
        [item] = [i for i in items if i.name == item_caption]
        d.click(item)

    def offered(self, caption):
        items = self.open_menu(caption)
        names = [i.name for i in items]
        d.key("Escape")
        return names

    # --- the calendar ---
    def cell(self, date):
        """A day, by its name as it is said."""
        name = spoken(date)
        return d.wait_for(lambda: d.find(self.table, "table cell", name), what=f"the day {name}")

    def click_day(self, date):
        d.click(self.cell(date))

    def calendar_size(self):
        _, _, width, height = d.extents(self.table)
        return width, height

    # --- message boxes ---
    def message_box(self, title):
        box = d.wait_for(lambda: d.find(self.app, "dialog", title) or d.find(self.app, "alert", title),
                         what=f"the box {title}")
        return box

    def message_text(self, box):
        labels = [label.name for label in d.find_all(box, "label") if label.name]
        return labels

    def dismiss(self, box, keys=("Return",)):
        title = box.name  # the box's accessible object is gone once it closes
        d.wait_for(lambda: d.active_window_name() == title, what="the box to take the focus")
        d.key(*keys)
        d.wait_for(lambda: not d.window_by_name(title, self.process.pid), what="the box to close")
