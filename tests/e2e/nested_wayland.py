# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""Wayland compositors as users run them, nested in the test's X display:
the compositor's output is an X window, so real input reaches it through
xdotool and what it shows is a screenshot away. The program runs on it
natively (qt6-wayland); where it sits on the output is found in the
picture, since a Wayland client never learns its own position."""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image

import desktop as d
import tarvelia_case
from tarvelia_case import BINARY, MAIN_TITLE

OUTPUT = (1280, 1000)  # the compositor's output, inside a larger X screen
SOCKET = "wayland-tarvelia"
TITLE_BAND = (0x3A, 0x6E, 0xA5)  # the calendar's month title, drawn by the program
ABOUT_GREEN = (128, 255, 128)  # the About window's background
ABOUT_TITLE = "О программе Tarvelia"


def _kwin(scale=1):
    # kwin_wayland carries a file capability that the container's bounding
    # set lacks, so the kernel refuses to start it; a copy has none.
    folder = tempfile.mkdtemp(prefix="tarvelia-kwin-", dir=tarvelia_case.desktop().home)
    copy = os.path.join(folder, "kwin_wayland")
    shutil.copy(shutil.which("kwin_wayland"), copy)
    return [copy, "--x11-display", os.environ["DISPLAY"], "--socket", SOCKET, "--width", str(OUTPUT[0]),
            "--height", str(OUTPUT[1]), "--scale", str(scale), "--no-lockscreen"], {}


def _sway():
    # wlroots names its socket itself: start() finds it. Windows tile, as
    # sway's users have them.
    config = os.path.join(tarvelia_case.desktop().home, "sway.config")
    with open(config, "w") as out:
        out.write(f"output * resolution {OUTPUT[0]}x{OUTPUT[1]}\n")
    # sway refuses to start where it could take root back; in a user
    # namespace of its own it is nobody, and files are still the tests'.
    return ["unshare", "--user", "sway", "--config", config], {"WLR_BACKENDS": "x11", "WLR_X11_OUTPUTS": "1",
                                          "WLR_RENDERER": "pixman", "WLR_NO_HARDWARE_CURSORS": "1"}


COMPOSITORS = {
    "mutter": lambda: (["mutter", "--nested", "--wayland", "--no-x11", "--wayland-display", SOCKET],
                       {"MUTTER_DEBUG_DUMMY_MODE_SPECS": f"{OUTPUT[0]}x{OUTPUT[1]}"}),
    "weston": lambda: (["weston", "--backend=x11-backend.so", f"--width={OUTPUT[0]}", f"--height={OUTPUT[1]}",
                        f"--socket={SOCKET}", "--idle-time=0"], {}),
    "kwin": _kwin,
    "sway": _sway,
}


def start(name, before=None, **options):
    """The desktop (X without a window manager, the buses) and the
    compositor on it, for the module's tests; `before(desktop)`, if given,
    runs in between (a keyboard layout to set, say)."""
    desktop = tarvelia_case.setUpModule(OUTPUT[0] + 120, OUTPUT[1] + 100, window_manager=None)
    if before:
        before(desktop)
    args, env = COMPOSITORS[name](**options)
    log = os.path.join(desktop.home, f"{name}.log")
    with open(log, "w") as out:
        compositor = desktop.spawn(args, env={**os.environ, **env}, stdout=out, stderr=out)
    d.wait_for(lambda: desktop._alive(compositor, log) and socket() and output_window(),
               timeout=d.START_DEADLINE, what=f"the compositor {name}")
    return compositor


def socket():
    """The compositor's socket in the desktop's own runtime folder: the one
    it was told, or the one it named itself."""
    global SOCKET
    runtime = os.environ["XDG_RUNTIME_DIR"]
    named = sorted(n for n in os.listdir(runtime) if n.startswith("wayland-") and not n.endswith(".lock"))
    if SOCKET not in named and len(named) == 1:
        SOCKET = named[0]
    return SOCKET in named


def output_window():
    """The compositor's output: the one window at the X root's top level."""
    tree = d.run(["xwininfo", "-root", "-children"])
    children = [line.split()[0] for line in tree.splitlines() if line.strip().startswith("0x")]
    return children[0] if len(children) == 1 else None


def screenshot():
    with tempfile.NamedTemporaryFile(suffix=".png", dir=tarvelia_case.desktop().home, delete=False) as shot:
        path = shot.name
    subprocess.run(["import", "-window", "root", path], check=True)
    try:
        return Image.open(path).convert("RGB")
    finally:
        os.remove(path)


def start_tarvelia(case):
    """Tarvelia as a Wayland client of the module's compositor, found on the
    accessibility bus: sets the case's process, app, frame and table."""
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    env.update({"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": SOCKET, "QT_ACCESSIBILITY": "1",
                "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "XDG_CONFIG_DIRS": "/nonexistent",
                "PATH": "/nonexistent"})
    env.pop("QT_QPA_PLATFORMTHEME", None)
    case.process = tarvelia_case.desktop().spawn([BINARY], env=env, stderr=None)
    case.app = d.wait_for(lambda: d.application(case.process.pid), what="Tarvelia on the bus")
    case.frame = d.wait_for(lambda: d.find(case.app, "frame", MAIN_TITLE), what="the main window")
    case.table = d.wait_for(lambda: d.find(case.frame, "table"), what="the calendar")


class WaylandCase(unittest.TestCase):
    """A fresh Tarvelia on the module's compositor for every test."""

    def setUp(self):
        start_tarvelia(self)
        # Into the output and out again: weston follows the pointer only from
        # its first entry into the output window.
        d.run(["xdotool", "mousemove", str(OUTPUT[0] + 60), str(OUTPUT[1] + 50)])
        d.run(["xdotool", "mousemove", str(OUTPUT[0] // 2), str(OUTPUT[1] - 20)])

    def tearDown(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait(timeout=d.DEADLINE)

    # --- what the program says of itself ---
    def client(self):
        _, _, width, height = d.extents(self.frame)
        return width, height

    def calendar(self):
        return d.extents(self.table)

    def alive(self):
        return self.process.poll() is None

    # --- where it is on the output ---
    def origin(self):
        """The client area's top-left corner on the screen: the first month
        title, found in the picture, less its place in the client."""
        heading = d.wait_for(lambda: self.first_title(), what="the month title")
        _, y0, _, _ = d.extents(heading)
        x0, _, _, _ = d.extents(self.table)

        def found():
            # The band is the first long run of its colour: the same blue in
            # an icon or a day's text never runs that far.
            image = screenshot()
            data, run = image.tobytes(), bytes(TITLE_BAND) * 100
            at = data.find(run)
            while at >= 0 and at % 3:
                at = data.find(run, at + 1)
            if at < 0:
                return None
            x, y = (at // 3) % image.width, (at // 3) // image.width
            return x - x0 - 2, y - y0  # the band starts 2 px into the calendar

        # Two pictures in a row agree once the compositor has shown the
        # window where it put it (a maximized window is drawn a little later).
        seen = []

        def settled():
            seen.append(found())
            return seen[-1] if seen[-1] is not None and seen[-2:] == [seen[-1]] * 2 else None
        return d.wait_for(settled, what="the calendar on the output")

    def first_title(self):
        for index in range(self.table.childCount):
            child = self.table.getChildAtIndex(index)
            if child.getRoleName() == "heading":
                return child
        return None

    def click(self, node, origin=None):
        ox, oy = origin or self.origin()
        x, y, width, height = d.extents(node)
        d.click_at(ox + x + width / 2, oy + y + height / 2)

    def click_maximize(self, origin):
        """Qt's own title bar (drawn where the compositor leaves decorations to
        the client): its maximize button is 40 px left of the frame's right
        edge, 15 px down from its top; the frame is 3 px wider each side and
        30 px taller than the client."""
        width, _ = self.client()
        d.click_at(origin[0] + width + 3 - 40, origin[1] - 30 + 15)

    def menu_title(self, menu):
        bar = d.wait_for(lambda: d.find(self.frame, "menu bar"), what="the menu bar")
        return d.wait_for(lambda: d.find(bar, "menu item", menu), what=menu)

    def choose_by_keys(self, menu, downs, origin):
        """The menu opened with a click on its title, the item with Down and
        Return, as a user does."""
        title = self.menu_title(menu)
        self.click(title, origin)

        def offered():
            popup = d.find(title, "popup menu")
            if popup is None or not popup.getState().contains(d.atspi().STATE_SHOWING):
                return None
            items = d.find_all(popup, "menu item", showing_only=True)
            return items if items and all(d.extents(i)[2] > 0 for i in items) else None
        items = d.wait_for(offered, what=f"the menu {menu}")
        for step in range(downs):
            d.key("Down")
            d.wait_for(lambda: items[step].getState().contains(d.atspi().STATE_FOCUSED),
                       what=f"{items[step].name} highlighted")
        d.key("Return")

    def press(self, node):
        """The node's own action, through the accessibility bus."""
        node.queryAction().doAction(0)

    def choose(self, menu, caption):
        title = self.menu_title(menu)
        self.press(d.wait_for(lambda: d.find(title, "menu item", caption), what=caption))

    def selected_day(self):
        """The day the calendar has selected, by its name."""
        cell = d.find(self.table, "table cell", where=lambda c: c.getState().contains(d.atspi().STATE_SELECTED))
        return cell.name if cell else None

    def round_trip(self):
        """A key through the compositor to the program and its answer: what
        the compositor sent before it has been handled once the day moved."""
        before = self.selected_day()
        d.key("Right")
        d.wait_for(lambda: self.selected_day() not in (None, before), what="the key through the compositor")


# Keyboard moves along the menu bar, each key with where it leads: a menu
# open with its item highlighted ("": none yet, as F10 opens it), or (None)
# a title highlighted on the bar alone.
MENU_MOVES = {
    "F10, Right": [("F10", "Вид", ""), ("Right", "Сервис", "по сей день")],
    "F10, Left": [("F10", "Вид", ""), ("Left", "Справка", "Вызов справки")],
    "F10, Down, Right": [("F10", "Вид", ""), ("Down", "Вид", "3 месяца"), ("Right", "Сервис", "по сей день")],
    "F10, Right, Right, Right": [("F10", "Вид", ""), ("Right", "Сервис", "по сей день"),
                                 ("Right", "Справка", "Вызов справки"), ("Right", "Вид", "3 месяца")],
    "Alt, Right, Down": [("alt", "Вид", None), ("Right", "Сервис", None), ("Down", "Сервис", "по сей день")],
}
# Every menu from the next, both ways, as a user tours them.
TOUR = MENU_MOVES["F10, Right, Right, Right"] + [("Left", "Справка", "Вызов справки"),
                                                 ("Left", "Сервис", "по сей день")]
# Seconds a user takes between seeing what a key did and pressing the next:
# a quick hand, a steady one, a slow one.
PACES = {"quick": 0.1, "steady": 0.5, "slow": 1.0}


def think(pace):
    """The user's own time before the next key: not a wait for the
    program, which has shown what the last key did by then."""
    time.sleep(pace)


class KeyboardUse:
    """Keys as a user presses them: each after the last one's effect was
    seen and the user's pace, never sent again. Mixed into a module's
    WaylandCase."""

    def at(self, menu, item):
        """Whether the keys are where they should be: `menu`'s popup shown
        with `item` highlighted, or with item None, its title highlighted on
        the bar and no menu open."""
        state = d.atspi()
        title = self.menu_title(menu)
        open_ = [name for name in ("Вид", "Сервис", "Справка") if self.popup_shown(name)]
        if item is None:
            return not open_ and title.getState().contains(state.STATE_FOCUSED)
        if open_ != [menu]:
            return False
        popup = d.find(title, "popup menu")
        highlighted = d.find(popup, "menu item", where=lambda n: n.getState().contains(state.STATE_FOCUSED))
        return (highlighted.name if highlighted else "") == item

    def popup_shown(self, menu):
        popup = d.find(self.menu_title(menu), "popup menu")
        return popup is not None and popup.getState().contains(d.atspi().STATE_SHOWING)

    def keys(self, steps, pace=PACES["quick"]):
        """Each key once, and where it leads waited for."""
        for key, menu, item in steps:
            think(pace)
            d.key(key)
            d.wait_for(lambda: self.at(menu, item), what=f"{key} to lead to {menu}: {item}")

    def has_the_keyboard(self):
        """A key sent before the compositor gave the window the keyboard, or
        before the window gave it to the calendar, is lost: the window active
        and the calendar focused first, then one key answered."""
        d.wait_for(lambda: self.frame.getState().contains(d.atspi().STATE_ACTIVE), what="the window active")
        d.wait_for(self.calendar_focused, what="the calendar focused")
        self.round_trip()

    def calendar_focused(self):
        cell = d.find(self.table, "table cell", where=lambda c: c.getState().contains(d.atspi().STATE_SELECTED))
        return cell is not None and cell.getState().contains(d.atspi().STATE_FOCUSED)

    def back_to_the_calendar(self, menu, pace=PACES["quick"]):
        """Esc from `menu` leaves its title highlighted, a second Esc gives
        the keys back to the calendar: each once."""
        think(pace)
        d.key("Escape")
        d.wait_for(lambda: self.at(menu, None), what=f"Esc to leave {menu} highlighted")
        think(pace)
        d.key("Escape")
        d.wait_for(self.calendar_focused, what="the calendar focused")


class KeyboardMenus(KeyboardUse):
    """Every menu is reached by keyboard, as on X11, at a user's pace: a
    keyboard user can open each menu from the next and choose what is in
    it, and the calendar has the keys once the menus end."""

    def test_each_menu_is_reached_from_the_next(self):
        self.has_the_keyboard()
        for name, steps in MENU_MOVES.items():
            with self.subTest(keys=name):
                self.keys(steps)
                self.back_to_the_calendar(steps[-1][1])
                self.round_trip()  # the keys are the calendar's again

    def test_a_tour_at_each_pace(self):
        self.has_the_keyboard()
        for name, pace in PACES.items():
            with self.subTest(pace=name):
                self.keys(TOUR, pace)
                self.back_to_the_calendar(TOUR[-1][1], pace)
                think(pace)
                self.round_trip()

    def test_a_window_is_opened_by_keyboard_alone(self):
        """About and a report, each reached by a move along the bar and
        closed by its own key."""
        choices = {
            "About": (MENU_MOVES["F10, Left"] + [("Down", "Справка", "О программе")], ("dialog",),
                      ABOUT_TITLE, "Escape"),
            "a report": (MENU_MOVES["F10, Right"], ("dialog", "alert"), "Разница в датах...", "Return"),
        }
        self.has_the_keyboard()
        for name, (steps, roles, title, closing) in choices.items():
            with self.subTest(window=name):
                self.keys(steps, PACES["steady"])
                think(PACES["steady"])
                d.key("Return")
                shown = lambda: next(filter(None, (d.find(self.app, role, title) for role in roles)), None)
                window = d.wait_for(shown, what=title)
                d.wait_for(lambda: window.getState().contains(d.atspi().STATE_ACTIVE), what=f"{title} active")
                think(PACES["steady"])
                d.key(closing)
                d.wait_for(lambda: not shown(), what=f"{title} closed")
                d.wait_for(self.calendar_focused, what="the calendar focused")
                self.round_trip()


def green_box(image):
    """The About window's client area on the output: the box of its green
    (every fourth pixel looked at), or None when none shows."""
    data = image.load()
    width, height = image.size
    found = [(x, y) for y in range(0, height, 4) for x in range(0, width, 4) if data[x, y] == ABOUT_GREEN]
    if len(found) < 100:
        return None
    xs, ys = [x for x, _ in found], [y for _, y in found]
    return min(xs), min(ys), max(xs), max(ys)


class AboutOutOfSight(KeyboardUse):
    """The About window minimized through the desktop (minimize_about, for
    each compositor) comes back at once: it never leaves the main window
    blocked behind a dialog nobody sees. An accessibility listener, registered before the
    program starts, hears the About window lose the focus."""

    def setUp(self):
        self.heard_path = os.path.join(os.environ["XDG_RUNTIME_DIR"], f"heard-{os.getpid()}-{id(self)}")
        self.listener = tarvelia_case.desktop().spawn(
            [sys.executable, os.path.join(os.path.dirname(__file__), "atspi_listener.py"), self.heard_path])
        d.wait_for(lambda: "ready" in self.heard(), what="the listener")
        super().setUp()

    def tearDown(self):
        super().tearDown()
        self.listener.terminate()
        self.listener.wait(timeout=d.DEADLINE)

    def heard(self):
        if not os.path.exists(self.heard_path):
            return []
        with open(self.heard_path) as heard:
            return heard.read().splitlines()

    def about_deactivated(self, since):
        return any(line.startswith("window:deactivate\t") and f"\t{ABOUT_TITLE}\t" in line
                   for line in self.heard()[since:])

    def open_about(self):
        self.has_the_keyboard()
        self.keys(MENU_MOVES["F10, Left"] + [("Down", "Справка", "О программе")])
        d.key("Return")
        about = d.wait_for(lambda: d.find(self.app, "dialog", ABOUT_TITLE), what="the About window")
        d.wait_for(lambda: about.getState().contains(d.atspi().STATE_ACTIVE), what="About active")
        return about

    def test_a_minimized_about_comes_back(self):
        about = self.open_about()
        box = d.wait_for(lambda: green_box(screenshot()), what="About on the output")
        since = len(self.heard())
        self.minimize_about(box)
        d.wait_for(lambda: self.about_deactivated(since), what="About minimized")
        d.wait_for(lambda: about.getState().contains(d.atspi().STATE_ACTIVE) and green_box(screenshot()),
                   what="About back in sight with the keys")
        d.key("Escape")
        d.wait_for(lambda: not d.find(self.app, "dialog", ABOUT_TITLE), what="About closed by Esc")
        d.wait_for(self.calendar_focused, what="the calendar focused")
        self.round_trip()
