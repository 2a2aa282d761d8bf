# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""Counts the keyboard tours of the menus a nested Wayland compositor lets
through at a user's pace: a measurement run by hand, not a test (a test
stops at the first lost key; this goes on to the next tour).

    TARVELIA_BINARY=build/default/app/Tarvelia python3 tests/e2e/menu_tours.py kwin 0.5 8 [--scale 2]

A tour: F10, Right, Right, Right, Left, Left, Esc, Esc, a key to the
calendar, then the report «по сей день» by keys and closed by Return, each
key sent once, `pace` seconds after the last one's effect was seen. A tour
that loses the keyboard is ended with a click, so that the next one starts
from the calendar. Prints one line a tour and `COMPOSITOR PACE: N/M`."""
import argparse
import sys

import desktop as d
import nested_wayland
from nested_wayland import TOUR, KeyboardUse, WaylandCase, think

REPORT = "Разница в датах..."


class Tours(KeyboardUse, WaylandCase):
    def runTest(self):
        pass

    def report_shown(self):
        return d.find(self.app, "dialog", REPORT) or d.find(self.app, "alert", REPORT)

    def tour(self, pace):
        self.keys(TOUR, pace)
        self.back_to_the_calendar(TOUR[-1][1], pace)
        think(pace)
        self.round_trip()
        self.keys(TOUR[:2], pace)
        think(pace)
        d.key("Return")
        box = d.wait_for(self.report_shown, what="the report")
        d.wait_for(lambda: box.getState().contains(d.atspi().STATE_ACTIVE), what="the report active")
        think(pace)
        d.key("Return")
        d.wait_for(lambda: not self.report_shown(), what="the report closed")
        d.wait_for(self.calendar_focused, what="the calendar focused")
        think(pace)
        self.round_trip()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("compositor", choices=sorted(nested_wayland.COMPOSITORS))
    parser.add_argument("pace", type=float)
    parser.add_argument("tours", type=int)
    parser.add_argument("--scale", type=int, default=1, help="KWin's scale")
    args = parser.parse_args()
    options = {"scale": args.scale} if args.compositor == "kwin" else {}
    nested_wayland.start(args.compositor, **options)
    tours = Tours()
    tours.setUp()
    completed = 0
    try:
        tours.has_the_keyboard()
        for number in range(args.tours):
            try:
                tours.tour(args.pace)
                completed += 1
                print(f"tour {number}: completed", flush=True)
            except AssertionError as lost:
                print(f"tour {number}: {lost}", flush=True)
                d.key("Escape")
                x, y = tours.origin()
                _, cy, cw, ch = tours.calendar()
                d.click_at(x + cw / 2, y + cy + ch / 2)
                d.wait_for(tours.calendar_focused, what="the calendar focused after a click")
    finally:
        tours.tearDown()
        nested_wayland.tarvelia_case.tearDownModule()
    print(f"{args.compositor} {args.pace}: {completed}/{args.tours}")


if __name__ == "__main__":
    sys.exit(main())
