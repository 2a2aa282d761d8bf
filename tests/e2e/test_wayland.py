# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""A smoke run on Wayland: the program on a headless weston, natively
(qt6-wayland), driven through the accessibility bus. Qt draws the window's
decorations itself there, and the fit counts them in the outer size."""
import datetime
import os
import unittest

import desktop as d
import nested_wayland
import reports
import tarvelia_case
from tarvelia_case import MAIN_TITLE
from views import MONTH_VIEW, TOUR
SOCKET = "wayland-tarvelia"


def setUpModule():
    tarvelia_case.setUpModule()  # the X desktop brings the session and accessibility buses
    runtime = os.environ["XDG_RUNTIME_DIR"]
    weston = tarvelia_case.desktop().spawn(["weston", "--backend=headless-backend.so", f"--socket={SOCKET}",
                                            "--width=1280", "--height=1024", "--idle-time=0"])
    d.wait_for(lambda: weston.poll() is None and os.path.exists(os.path.join(runtime, SOCKET)),
               timeout=d.START_DEADLINE, what="weston")


def tearDownModule():
    tarvelia_case.tearDownModule()  # weston with the rest of the desktop


def press(node, opens_modal=False):
    """The node's first action. One that opens a modal window answers only
    once the window closes, so the bus call times out; the press still counts."""
    try:
        node.queryAction().doAction(0)
    except d.SETTLING:
        if not opens_modal:
            raise


class Wayland(unittest.TestCase):
    def setUp(self):
        nested_wayland.start_tarvelia(self)

    def tearDown(self):
        self.process.kill()
        self.process.wait(timeout=d.DEADLINE)

    def client(self):
        _, _, width, height = d.extents(self.frame)
        return width, height

    def item(self, menu, caption):
        bar = d.find(self.frame, "menu bar")
        title = d.find(bar, "menu item", menu)
        return d.wait_for(lambda: d.find(title, "menu item", caption), what=caption)

    def test_runs_natively_and_every_view_fits(self):
        self.assertIsNone(d.window_by_name(MAIN_TITLE, self.process.pid))  # not through XWayland
        month = MONTH_VIEW.outer()
        d.wait_for(lambda: self.client()[0] < month[0], what="the decorations known")
        width, height = self.client()
        decorations = (month[0] - width, month[1] - height)
        self.assertGreater(decorations[1], 15)  # Qt's title bar is part of the outer size
        for view in TOUR:
            caption, outer = view.caption, view.outer()
            with self.subTest(view=caption):
                press(self.item("Вид", caption))
                expected = (outer[0] - decorations[0], outer[1] - decorations[1])
                d.wait_for(lambda: self.client() == expected, what=f"{caption} fitted to {outer}")
                _, _, cw, ch = d.extents(self.table)
                self.assertLessEqual(cw, self.client()[0])

    def test_about_and_a_report_open_and_close(self):
        press(self.item("Справка", "О программе"), opens_modal=True)
        about = d.wait_for(lambda: d.find(self.app, "dialog", "О программе Tarvelia"), what="the About window")
        press(d.find(about, "push button", "OK"))
        d.wait_for(lambda: d.find(self.app, "dialog", "О программе Tarvelia") is None, what="About closed")
        press(self.item("Сервис", "по сей день"), opens_modal=True)
        box = d.wait_for(lambda: d.find(self.app, "dialog", reports.TITLE)
                         or d.find(self.app, "alert", reports.TITLE), what="the report box")
        labels = [label.name for label in d.find_all(box, "label") if label.name]
        self.assertEqual(reports.told(labels), ([datetime.date.today()], None))
        press(d.find(box, "push button", "OK"))
        d.wait_for(lambda: not (d.find(self.app, "dialog", reports.TITLE)
                                or d.find(self.app, "alert", reports.TITLE)), what="the box closed")
        self.assertIsNone(self.process.poll())


if __name__ == "__main__":
    unittest.main()
