# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""What holds on every X11 window manager, as on openbox: the fit of each
view, a maximized window left alone until the next View choice, which
brings it back fitted to where it stood; an About window minimized anyway
comes straight back. A module runs these on its window
manager by importing WindowManagerCases with its own setUpModule."""
import datetime

import desktop as d
from tarvelia_case import TarveliaCase
from views import MONTH_VIEW, TOUR, offered


class WindowManagerCases(TarveliaCase):
    def state(self):
        return d.run(["xprop", "-id", str(self.window), "_NET_WM_STATE"])

    def window_manager_round_trip(self):
        """A request to the window manager and its answer: what the program
        asked of it before has been handled by then."""
        for change, seen in (("add", True), ("remove", False)):
            d.run(["wmctrl", "-i", "-r", str(self.window), "-b", f"{change},above"])
            d.wait_for(lambda: ("_NET_WM_STATE_ABOVE" in self.state()) == seen, what="the window manager's answer")

    def program_round_trip(self):
        """A click on a day and the program's answer: the window manager's
        events before it have been handled by then."""
        day = self.today.replace(day=15 if self.today.day != 15 else 16)
        self.click_day(day)
        d.wait_for(lambda: self.cell(day).getState().contains(d.atspi().STATE_SELECTED), what="the day clicked")

    def fitted(self, outer):
        return d.outer_size(self.window) == outer and "MAXIMIZED" not in self.state()

    def maximize(self):
        d.run(["wmctrl", "-i", "-r", str(self.window), "-b", "add,maximized_vert,maximized_horz"])

    def test_every_view_fits(self):
        for view in TOUR:
            with self.subTest(view=view.caption):
                self.choose("Вид", view.caption)
                d.wait_for(lambda: self.fitted(view.outer()), what=f"{view.caption} fitted to {view.outer()}")

    def test_maximized_until_a_view_choice_which_fits_it_where_it_stood(self):
        place = d.client_geometry(self.window)[:2]
        self.maximize()
        d.wait_for(lambda: "MAXIMIZED_VERT" in self.state() and d.outer_size(self.window)[0] > 1000,
                   what="maximized")
        self.program_round_trip()
        self.window_manager_round_trip()
        self.assertIn("MAXIMIZED_VERT", self.state())
        self.assertGreater(d.outer_size(self.window)[0], 1000)
        view = offered(MONTH_VIEW)[0]
        self.choose("Вид", view.caption)
        outer = view.outer()
        d.wait_for(lambda: self.fitted(outer), what=f"the fitted {outer}")
        d.wait_for(lambda: d.client_geometry(self.window)[:2] == place, what=f"the window back at {place}")

    def test_a_minimized_about_window_comes_back(self):
        self.choose("Справка", "О программе")
        about = d.wait_for(lambda: d.window_by_name("О программе Tarvelia", self.process.pid), what="About")
        d.run(["xdotool", "windowminimize", str(about)])
        d.wait_for(lambda: "IsViewable" in d.run(["xwininfo", "-id", str(about)])
                   and "IsViewable" in d.run(["xwininfo", "-id", str(self.window)])
                   and "HIDDEN" not in d.run(["xprop", "-id", str(about), "_NET_WM_STATE"]),
                   what="About and the main window shown again")
        d.wait_for(lambda: d.active_window_name() == "О программе Tarvelia", what="About focused")
        d.key("Escape")
        d.wait_for(lambda: not d.window_by_name("О программе Tarvelia", self.process.pid), what="About closed")
