# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""Tarvelia.exe from the Windows zip, end to end under Wine on a private X
desktop with openbox: driven by real keys and clicks, read from window
titles, geometry, pixels and what recording programs were started with.

Environment: TARVELIA_ZIP (the package), TARVELIA_SETUP (the installer),
TARVELIA_RECORDER (the recording program), TARVELIA_PROBE (the window
reader), TARVELIA_EXEINFO (the program-file reader), TARVELIA_HOLDER (the
file holder), TARVELIA_CODE_PAGE (the system's ANSI code page: 1251, a
Russian Windows, or 1252, a Western one), TARVELIA_WINE_PREFIX (a folder for
this test's own prefix), TARVELIA_SHOTS (where screenshots go).
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

import desktop as d  # noqa: E402
import tarvelia_case  # noqa: E402
from views import MONTH_VIEW, TOUR, by_caption, offered  # noqa: E402

ZIP = os.environ.get("TARVELIA_ZIP", "")
SETUP = os.environ.get("TARVELIA_SETUP", "")
RECORDER = os.environ.get("TARVELIA_RECORDER", "")
PROBE = os.environ.get("TARVELIA_PROBE", "")
EXEINFO = os.environ.get("TARVELIA_EXEINFO", "")
HOLDER = os.environ.get("TARVELIA_HOLDER", "")
CODE_PAGE = os.environ.get("TARVELIA_CODE_PAGE", "1251")
# Wine takes the ANSI code page from LC_ALL alone.
LOCALES = {"1251": "ru_RU.UTF-8", "1252": "en_US.UTF-8"}
PREFIX = os.environ.get("TARVELIA_WINE_PREFIX", "")
SHOTS = os.environ.get("TARVELIA_SHOTS", "")
MAIN_TITLE = tarvelia_case.MAIN_TITLE
ABOUT_TITLE = "О программе Tarvelia"
UNAVAILABLE_TITLE = "Tarvelia"
HEADER_BLUE = (58, 110, 165)  # the month title band
SIDE_PICTURE_GROUND = (0xEE, 0xF3, 0xF9)  # the installer's side picture (packaging/windows/make_ico.py)
WS_CAPTION, WS_SYSMENU, WS_THICKFRAME = 0xC00000, 0x80000, 0x40000
WS_MINIMIZEBOX, WS_MAXIMIZEBOX = 0x20000, 0x10000

# Wine's own deadlines under load: a prefix takes seconds, Qt's first window
# under Wine a few more.
WINE_DEADLINE = 120.0

_desktop = None


def twips(value):
    return round(value * 96 / 1440)


_locales = None


def wine_env():
    global _locales
    if _locales is None:
        # The locale Wine needs to name files outside ASCII (tests/win32/wine.sh).
        _locales = subprocess.run(["sh", os.path.join(os.path.dirname(os.path.abspath(__file__)), "wine.sh"),
                                   "locale", PREFIX], env=dict(os.environ, TARVELIA_CODE_PAGE=CODE_PAGE),
                                  check=True, capture_output=True, text=True).stdout.strip()
    env = {key: value for key, value in os.environ.items()
           if not key.startswith(("QT_", "WINE"))}
    env.update({"WINEPREFIX": PREFIX, "WINEDEBUG": "-all", "WINEARCH": "win64", "LOCPATH": _locales,
                "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d",
                "LC_ALL": LOCALES[CODE_PAGE], tarvelia_case.d.reaper.MARK: _desktop.home})
    return env


def wine(*args, display=True, timeout=WINE_DEADLINE):
    env = wine_env()
    if not display:
        env.pop("DISPLAY", None)
    subprocess.run(["wine", *args], env=env, check=True, timeout=timeout,
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def stop_wine():
    if PREFIX and os.path.isdir(PREFIX):
        subprocess.run(["wineserver", "-k"], env=wine_env(), stderr=subprocess.DEVNULL, check=False)


def drive_c(*parts):
    return os.path.join(PREFIX, "drive_c", *parts)


def setUpModule():
    global _desktop
    for name, value in (("TARVELIA_ZIP", ZIP), ("TARVELIA_SETUP", SETUP), ("TARVELIA_RECORDER", RECORDER),
                        ("TARVELIA_PROBE", PROBE), ("TARVELIA_EXEINFO", EXEINFO), ("TARVELIA_HOLDER", HOLDER),
                        ("TARVELIA_WINE_PREFIX", PREFIX)):
        if not value or (name != "TARVELIA_WINE_PREFIX" and not os.path.exists(value)):
            raise unittest.SkipTest(f"{name} names nothing: {value!r}")
    _desktop = tarvelia_case.setUpModule()
    unittest.addModuleCleanup(stop_wine)
    shutil.rmtree(PREFIX, ignore_errors=True)
    subprocess.run(["wineserver", "-k"], env=wine_env(), stderr=subprocess.DEVNULL, check=False)
    wine("wineboot", "-i", display=False)
    subprocess.run(["wineserver", "-w"], env=wine_env(), check=True, timeout=WINE_DEADLINE)
    with zipfile.ZipFile(ZIP) as package:
        package.extractall(drive_c())
    # The recording program in every place the tests name.
    for place in ("sys tools/msinfo tool.exe", "sys.exe", "sys tools/msinfo.exe", "Сведения/MSINFO32.EXE",
                  "handlers/browser.exe", "handlers/mail client.exe"):
        os.makedirs(os.path.dirname(drive_c(place)) or drive_c(), exist_ok=True)
        shutil.copy(RECORDER, drive_c(place))
    registry = drive_c("handlers.reg")
    with open(registry, "w", encoding="utf-16") as reg:
        reg.write("Windows Registry Editor Version 5.00\r\n\r\n")
        for scheme, handler in (("https", r"C:\\handlers\\browser.exe"), ("mailto", r"C:\\handlers\\mail client.exe")):
            reg.write(f'[HKEY_LOCAL_MACHINE\\Software\\Classes\\{scheme}]\r\n"URL Protocol"=""\r\n\r\n')
            reg.write(f'[HKEY_LOCAL_MACHINE\\Software\\Classes\\{scheme}\\shell\\open\\command]\r\n'
                      f'@="\\"{handler}\\" \\"%1\\""\r\n\r\n')
    wine("regedit", "/S", r"C:\handlers.reg", display=False)


def tearDownModule():
    stop_wine()
    tarvelia_case.tearDownModule()


def starts(place):
    """What the recording program at `place` (below C:) logged: one
    (command line, show command) per start."""
    try:
        with open(drive_c(place) + ".log", encoding="utf-8") as log:
            lines = log.read().splitlines()
    except FileNotFoundError:
        return []
    return [(line.rsplit("\t", 1)[0], int(line.rsplit("\t", 1)[1])) for line in lines]


def set_locations(first=None, second=None):
    for key, name, value in ((r"HKLM\SOFTWARE\Microsoft\Shared Tools\MSINFO", "PATH", first),
                             (r"HKLM\SOFTWARE\Microsoft\Shared Tools Location", "MSINFO", second)):
        if value is None:
            subprocess.run(["wine", "reg", "delete", key, "/f"], env=wine_env(), check=False, timeout=WINE_DEADLINE,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        else:
            wine("reg", "add", key, "/v", name, "/t", "REG_SZ", "/d", value, "/f")


def set_dpi(dpi):
    """Windows' DPI (LogPixels) for the programs started next."""
    stop_wine()
    wine("reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f",
         display=False)
    stop_wine()


def set_virtual_screen(size=None):
    """A Windows screen of `size` (width, height) for the programs started
    next, drawn in one X window (Wine's virtual desktop), where Windows and
    no X window manager places the windows; None: the X screen itself."""
    stop_wine()
    if size:
        wine("reg", "add", r"HKCU\Software\Wine\Explorer\Desktops", "/v", "Default", "/d", f"{size[0]}x{size[1]}",
             "/f", display=False)
        wine("reg", "add", r"HKCU\Software\Wine\Explorer", "/v", "Desktop", "/d", "Default", "/f", display=False)
    else:
        subprocess.run(["wine", "reg", "delete", r"HKCU\Software\Wine\Explorer", "/v", "Desktop", "/f"],
                       env=wine_env(), check=False, timeout=WINE_DEADLINE,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    stop_wine()


def windows_view():
    """Every visible top-level window as Windows sees it, by title: its outer
    rectangle, its client area on the screen, its window style and whether
    it is the foreground window."""
    # Into a file, not a pipe: a wineserver or virtual desktop the probe's
    # start brings up inherits its output and would hold a pipe open.
    with tempfile.TemporaryFile(mode="w+") as listing:
        subprocess.run(["wine", PROBE], env=wine_env(), stdout=listing, stderr=subprocess.DEVNULL,
                       stdin=subprocess.DEVNULL, timeout=WINE_DEADLINE)
        listing.seek(0)
        out = listing.read()
    view = {}
    for line in out.splitlines():
        fields = line.split()
        if len(fields) == 11 and fields[0] != "-":
            numbers = [int(n) for n in fields[1:9]]
            view[bytes.fromhex(fields[0]).decode()] = {
                "outer": tuple(numbers[:4]), "client": tuple(numbers[4:]), "style": int(fields[9], 16),
                "foreground": fields[10] == "1"}
    return view


def windows_geometry(title):
    """The window titled `title` as Windows sees it (windows_view), or None."""
    return windows_view().get(title)


def wait_in_wine(predicate, what):
    """wait_for with Wine's deadline; a timeout says which windows Windows
    had and which of them had the keyboard, and leaves a screenshot."""
    try:
        return d.wait_for(predicate, timeout=WINE_DEADLINE, what=what)
    except AssertionError as error:
        save_shot("failed-" + re.sub(r"\W+", "-", what).strip("-") + ".png")
        seen = {title: (shown["outer"], "foreground" if shown["foreground"] else "")
                for title, shown in windows_view().items()}
        raise AssertionError(f"{error}; Windows shows {seen}, the window manager {d.active_window_name()!r}") from None


def window_named(name):
    """The visible top-level window of Wine's whose title is `name`."""
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", "tarvelia.exe"],
                         capture_output=True, text=True).stdout.split()
    for window in out:
        try:
            if d.wm_name(int(window)) == name:
                return int(window)
        except subprocess.CalledProcessError:
            continue
    return None


def screenshot():
    from PIL import Image
    path = os.path.join(_desktop.home, "screen.png")
    d.run(["import", "-window", "root", path])
    return Image.open(path).convert("RGB")


def save_shot(name):
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        d.run(["import", "-window", "root", os.path.join(SHOTS, name)])


def title_bands(image, box):
    """The month title bands in `box` (left, top, right, bottom): the top-left
    corners of the blocks of the title blue at least 100 pixels wide and 10
    high (the selected day and the weekday rule are smaller)."""
    left, top, right, bottom = box
    pixels = image.load()
    bands = []
    for y in range(top, bottom - 10):
        x = left
        while x < right:
            if pixels[x, y] == HEADER_BLUE:
                start = x
                while x < right and pixels[x, y] == HEADER_BLUE:
                    x += 1
                if (x - start >= 100 and pixels[start, y + 10] == HEADER_BLUE
                        and not any(bx - 2 <= start < bx + 100 and y - by < 30 for bx, by in bands)):
                    bands.append((start, y))
            x += 1
    return bands


class WineDesktopTest(unittest.TestCase):
    """One run of Tarvelia.exe through every case, in order, as a user would
    go through them; the process must end with status 0 when closed."""

    def setUp(self):
        exe = drive_c("Tarvelia-1.1.1-win64", "Tarvelia.exe")
        self.assertTrue(os.path.exists(exe), exe)
        self.process = _desktop.spawn(["wine", exe], env=wine_env())
        self.window = d.wait_for(lambda: window_named(MAIN_TITLE), timeout=WINE_DEADLINE, what="the main window")
        d.wait_for(lambda: d.frame_extents(self.window), what="the window frame")

    def tearDown(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(timeout=30)
        stop_wine()

    def geometry(self, window):
        x, y, width, height = d.client_geometry(window)
        left, right, top, bottom = d.frame_extents(window)
        return {"client": (x, y, width, height), "outer": (width + left + right, height + top + bottom),
                "outer_corner": (x - left, y - top)}

    def menu(self, title_x, downs):
        """Opens a menu by a click on its title and chooses an item by keys."""
        x, y, _, _ = d.client_geometry(self.window)
        d.click_at(x + title_x, y + 10)
        d.key(*(["Down"] * downs), "Return")

    def wait_bands(self, count):
        seen = []

        def bands():
            x, y, width, height = d.client_geometry(self.window)
            seen[:] = title_bands(screenshot(), (x, y, x + width, y + height))
            return seen if len(seen) == count else None

        try:
            return d.wait_for(bands, what=f"{count} month titles")
        except AssertionError as error:
            save_shot(f"failed-{count}-months.png")
            raise AssertionError(f"{error}; seen {seen} in {d.client_geometry(self.window)}") from None

    def key_to(self, title, key):
        """A key for the window `title`, once it is in front."""
        self.in_front(title)
        d.key(key)

    def click_in(self, title, x, y):
        """A click at x, y in the window `title`, once it is in front."""
        self.in_front(title)
        d.click_at(x, y)

    def click_until(self, title, x, y, started, what):
        """A click in the window `title` at x, y, again until `started()`
        holds. Wine now and then loses a click that comes just after the
        program the last one started has ended: the press never reaches
        the window, which shows no trace of it."""
        for _ in range(2):
            self.click_in(title, x, y)
            try:
                return d.wait_for(started, timeout=10, interval=0.2)
            except AssertionError:
                print(f"click_until: no {what} 10 s after a click; clicking again", file=sys.stderr)
        self.click_in(title, x, y)
        return wait_in_wine(started, what)

    def in_front(self, title):
        """Waits until the window manager and Windows both say the window
        `title` has the keyboard. The shell's handlers and the tools started
        before are Windows programs that end at once, and a closed window
        hands the keyboard back: on a busy machine Wine may hand it to
        another window, or take its time to follow the window manager, and
        a key or click sent meanwhile is lost."""
        def has_keyboard():
            shown = windows_geometry(title)
            return d.active_window_name() == title and shown is not None and shown["foreground"]

        try:
            d.wait_for(has_keyboard, timeout=10, interval=0.2)
        except AssertionError:
            print(f"key_to: {title!r} had not the keyboard after 10 s; activating it", file=sys.stderr)
            d.run(["xdotool", "windowactivate", "--sync", str(window_named(title))])
            wait_in_wine(has_keyboard, f"{title} to have the keyboard")

    def assertFixedDialog(self, title):
        # A title and a close button alone, as Windows draws them: no
        # minimize or maximize box, no sizing border. (openbox draws its own
        # buttons whatever Wine tells it, so the screen cannot show this.)
        style = d.wait_for(lambda: windows_geometry(title), what=f"{title!r} as Windows sees it")["style"]
        self.assertEqual(style & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
                         WS_CAPTION | WS_SYSMENU, f"{title!r}: style {style:#x}")

    def test_outer_size_is_the_calendar_and_its_allowances(self):
        # As Windows sees it: one month of 2475 x 2370 twips, the outer size
        # 150 twips wider and 850 twips higher.
        start = d.wait_for(lambda: windows_geometry(MAIN_TITLE), what="the main window's geometry")
        self.wait_bands(1)
        self.assertEqual(start["outer"][2:], MONTH_VIEW.outer())

    def test_the_program_from_the_zip(self):
        # The client's left edge at 1485 twips.
        start = d.wait_for(lambda: windows_geometry(MAIN_TITLE), what="the main window's geometry")
        self.assertEqual(start["client"][0], twips(1485))
        (band_x, band_y), = self.wait_bands(1)
        save_shot("windows-month.png")

        # Each view: its months shown, and the window grown by what the
        # calendar grew (the last title moves as far as the calendar's far
        # edges), its left and top edges kept; back to one month, the size
        # at start.
        current = MONTH_VIEW
        for view in TOUR:
            # The View menu offers the four views not in force, in order.
            self.menu(12, offered(current).index(view) + 1)
            current, months = view, view.months
            bands = self.wait_bands(months)
            now = windows_geometry(MAIN_TITLE)
            self.assertEqual(now["outer"][:2], start["outer"][:2], months)
            grown = (now["outer"][2] - start["outer"][2], now["outer"][3] - start["outer"][3])
            moved = (max(x for x, _ in bands) - band_x, max(y for _, y in bands) - band_y)
            self.assertEqual(grown, moved, months)
            if months == 12:
                save_shot("windows-year.png")
        self.assertEqual(now["outer"], start["outer"])

        # About: from Справка, its second item.
        self.menu(120, 2)
        about = d.wait_for(lambda: window_named(ABOUT_TITLE), timeout=WINE_DEADLINE, what="the About window")
        x, y, width, height = d.client_geometry(about)
        self.assertEqual((x, y), (twips(1335), twips(1440)))
        self.assertEqual((width, height), (twips(5730), twips(2295)))
        save_shot("windows-about.png")
        self.assertFixedDialog(ABOUT_TITLE)

        # The links: anywhere in the label, also right of its text.
        d.click_at(x + twips(120) + twips(3405) - 10, y + twips(1320) + 10)
        wait_in_wine(lambda: starts("handlers/browser.exe"), "the browser")
        self.click_until(ABOUT_TITLE, x + twips(120) + 10, y + twips(1800) + 10,
                         lambda: starts("handlers/mail client.exe"), "the mail client")
        self.assertEqual(starts("handlers/browser.exe"),
                         [('"C:\\handlers\\browser.exe" "https://tarvelia.example/."', 5)])
        # Each click that reached the window started the mail client so.
        self.assertEqual(set(starts("handlers/mail client.exe")),
                         {('"C:\\handlers\\mail client.exe" "mailto:hello@tarvelia.example?Subject=Письмо"', 1)})

        # System Info by Alt+S: location 1, a path with blanks, beside
        # programs that its blank-separated prefixes name.
        set_locations(first=r"C:\sys tools\msinfo tool.exe", second=r"C:\Сведения")
        self.key_to(ABOUT_TITLE, "alt+s")
        wait_in_wine(lambda: starts("sys tools/msinfo tool.exe"), "the tool at location 1")
        self.assertEqual(starts("sys tools/msinfo tool.exe"), [('"C:\\sys tools\\msinfo tool.exe"', 1)])
        self.assertEqual(starts("sys.exe") + starts("sys tools/msinfo.exe") + starts("Сведения/MSINFO32.EXE"), [])

        # Location 2 alone: its folder's MSINFO32.EXE, the folder's
        # Cyrillic name intact whatever the code page.
        set_locations(second=r"C:\Сведения")
        self.click_in(ABOUT_TITLE, x + twips(3720) + 20, y + twips(1800) + 10)
        wait_in_wine(lambda: starts("Сведения/MSINFO32.EXE"), "the tool at location 2")
        self.assertEqual(starts("Сведения/MSINFO32.EXE"), [('"C:\\Сведения\\MSINFO32.EXE"', 1)])

        # Neither: the message box, titled by the program; Enter closes it.
        set_locations()
        self.key_to(ABOUT_TITLE, "alt+s")
        wait_in_wine(lambda: window_named(UNAVAILABLE_TITLE), "the message box")
        save_shot("windows-sysinfo-unavailable.png")
        self.assertFixedDialog(UNAVAILABLE_TITLE)
        self.key_to(UNAVAILABLE_TITLE, "Return")
        d.wait_for(lambda: window_named(UNAVAILABLE_TITLE) is None, what="the message box to close")
        self.assertEqual(len(starts("sys tools/msinfo tool.exe")), 1)
        self.assertEqual(starts("sys.exe") + starts("sys tools/msinfo.exe"), [])

        # Esc closes the About window; Enter (on OK) too, after it opens again.
        self.key_to(ABOUT_TITLE, "Escape")
        d.wait_for(lambda: window_named(ABOUT_TITLE) is None, what="Esc to close the About window")
        self.menu(120, 2)
        wait_in_wine(lambda: window_named(ABOUT_TITLE), "the About window again")
        self.key_to(ABOUT_TITLE, "Return")
        d.wait_for(lambda: window_named(ABOUT_TITLE) is None, what="Enter to close the About window")

        # Closing the main window ends the program with status 0.
        subprocess.run(["wmctrl", "-i", "-c", hex(self.window)], check=True)
        self.assertEqual(self.process.wait(timeout=WINE_DEADLINE), 0)


def windows_path(path):
    """A path as Windows programs under Wine name it: below the prefix's
    drive C:, or on drive Z:, the root."""
    path = os.path.abspath(path)
    if path.startswith(drive_c() + os.sep):
        return "C:\\" + os.path.relpath(path, drive_c()).replace("/", "\\")
    return "Z:" + path.replace("/", "\\")


def exe_info(path):
    """What Windows reads from a program file (tests/win32/exeinfo.cpp): the
    icon groups' count, each image of the first by its side, the settings
    of its manifest and the texts of its version record."""
    out = subprocess.run(["wine", EXEINFO, windows_path(path)], env=wine_env(), capture_output=True, text=True,
                         timeout=WINE_DEADLINE, check=True).stdout
    info = {"images": {}, "settings": {}, "texts": {}}
    for line in out.splitlines():
        kind, *fields = line.split()
        if kind == "icons":
            info["icons"] = int(fields[0])
        elif kind == "image":
            info["images"][int(fields[0])] = fields[1]
        elif kind == "setting":
            info["settings"][fields[0]] = fields[1]
        elif kind == "text":
            info["texts"][fields[0]] = bytes.fromhex(fields[1]).decode() if fields[1] != "-" else ""
    return info


class Held:
    """A file held open as Windows holds a running program's image (read
    only, others may read it and nothing more) until the block ends."""

    def __init__(self, path):
        self.path = path

    def __enter__(self):
        self.process = subprocess.Popen(["wine", HOLDER, windows_path(self.path)], env=wine_env(),
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        line = self.process.stdout.readline()
        if line.strip() != b"held":
            self.process.kill()
            self.process.wait(timeout=WINE_DEADLINE)
            raise AssertionError(f"the holder could not open {self.path}")
        return self

    def __exit__(self, *_):
        self.process.stdin.close()
        self.process.wait(timeout=WINE_DEADLINE)
        self.process.stdout.close()


@unittest.skipIf(CODE_PAGE != "1251", "the window's geometry does not depend on the code page: the 1251 run has it")
class DpiTest(unittest.TestCase):
    """Every view at 96, 120, 144 and 192 DPI: the outer size as Windows
    has it is the two sums in device pixels."""

    def tearDown(self):
        stop_wine()
        set_dpi(96)

    def start(self):
        exe = drive_c("Tarvelia-1.1.1-win64", "Tarvelia.exe")
        self.process = _desktop.spawn(["wine", exe], env=wine_env())
        self.addCleanup(lambda: self.process.poll() is None and (self.process.kill(), self.process.wait(timeout=30)))
        return wait_in_wine(lambda: windows_geometry(MAIN_TITLE), "the main window as Windows sees it")

    def choose(self, screen_corner, view, current, ratio):
        """Opens «Вид» by a click on its title and, once its menu shows,
        chooses `view` by keys: a key that comes before goes to the
        calendar."""
        client = windows_geometry(MAIN_TITLE)["client"]
        x, y = screen_corner[0] + client[0], screen_corner[1] + client[1]
        # Below the menu bar, where the menu opens over the calendar.
        under = (x + 4, y + round(26 * ratio), x + round(50 * ratio), y + round(40 * ratio))
        before = screenshot().crop(under).tobytes()
        d.click_at(x + 12 * ratio, y + 10 * ratio)
        wait_in_wine(lambda: screenshot().crop(under).tobytes() != before, "the View menu")
        d.key(*(["Down"] * (offered(current).index(view) + 1)), "Return")

    def test_every_view_at_every_dpi(self):
        for dpi in (96, 120, 144, 192):
            with self.subTest(dpi=dpi):
                set_dpi(dpi)
                start = self.start()
                wait_in_wine(lambda: windows_geometry(MAIN_TITLE)["outer"][2:] == MONTH_VIEW.outer(dpi),
                             f"one month at {dpi} DPI, {MONTH_VIEW.outer(dpi)}")
                d.wait_for(lambda: window_named(MAIN_TITLE), timeout=WINE_DEADLINE, what="the main window")
                current = MONTH_VIEW
                for view in TOUR:
                    self.choose((0, 0), view, current, dpi / 96)
                    current = view
                    wait_in_wine(lambda: windows_geometry(MAIN_TITLE)["outer"][2:] == view.outer(dpi),
                                 f"{view.caption} at {dpi} DPI, {view.outer(dpi)}")
                    # Its left and top edges kept, where openbox has no
                    # cause to move it onto the screen.
                    left, top = start["outer"][:2]
                    if left + view.outer(dpi)[0] <= 1280 and top + view.outer(dpi)[1] <= 1024:
                        self.assertEqual(windows_geometry(MAIN_TITLE)["outer"][:2], (left, top), view.caption)
                if dpi == 144:
                    save_shot("windows-month-144dpi.png")
                self.process.kill()
                self.process.wait(timeout=30)
                stop_wine()

    def test_the_year_on_a_screen_smaller_than_it(self):
        # Windows would bound the window to the screen and its frame, 652 x
        # 492 on 640 x 480; the fit asks for the year's 670 x 531, at the
        # window's place.
        set_virtual_screen((640, 480))
        self.addCleanup(set_virtual_screen)
        self.start()

        def fitted_month():
            # Windows may show the window before the fit has sized it.
            seen = windows_geometry(MAIN_TITLE)
            return seen if seen and seen["outer"][2:] == MONTH_VIEW.outer() else None

        start = wait_in_wine(fitted_month, f"one month fitted, {MONTH_VIEW.outer()}")
        screen = d.wait_for(lambda: d.window_by_name("Default - Wine desktop"), timeout=WINE_DEADLINE,
                            what="Wine's desktop window")
        corner = d.client_geometry(screen)[:2]
        year = by_caption("Год")
        self.choose(corner, year, MONTH_VIEW, 1)
        wait_in_wine(lambda: windows_geometry(MAIN_TITLE)["outer"] == start["outer"][:2] + year.outer(),
                     f"the year's {year.outer()} at {start['outer'][:2]}")
        save_shot("windows-year-640x480.png")
        self.choose(corner, MONTH_VIEW, year, 1)
        wait_in_wine(lambda: windows_geometry(MAIN_TITLE)["outer"] == start["outer"],
                     f"one month as at start, {start['outer']}")


class InstallerTest(unittest.TestCase):
    """The installer, silent as a user runs it: the folder of the zip, a
    Start-menu entry and an uninstaller entry for the user alone, and all of
    it gone again after the uninstaller; over a running Tarvelia neither
    changes anything and both say so by their exit code."""

    def tearDown(self):
        stop_wine()

    def installed(self):
        return glob.glob(drive_c("users", "*", "AppData", "Local", "Programs", "Tarvelia"))

    def shortcut(self):
        return glob.glob(drive_c("users", "*", "AppData", "Roaming", "Microsoft", "Windows", "Start Menu",
                                 "Programs", "Tarvelia.lnk"))

    def uninstall_entry(self):
        """The entry's values by name, or None when there is none."""
        out = subprocess.run(["wine", "reg", "query",
                              r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvelia"],
                             env=wine_env(), capture_output=True, timeout=WINE_DEADLINE)
        if out.returncode != 0:
            return None
        values = {}
        for line in out.stdout.decode("utf-8", "replace").splitlines():
            fields = line.strip().split(None, 2)
            if len(fields) >= 2 and fields[1].startswith("REG_"):
                values[fields[0]] = fields[2] if len(fields) == 3 else ""
        return values

    def run_windows(self, *args):
        """A Windows program's exit code."""
        return subprocess.run(["wine", *args], env=wine_env(), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=WINE_DEADLINE).returncode

    def uninstall_in_place(self, folder):
        """The uninstaller's own exit code: run where it lies (_?=), it
        neither copies itself away nor returns before it is done."""
        return self.run_windows(os.path.join(folder, "Uninstall.exe"), "/S", "_?=" + windows_path(folder))

    def snapshot(self, folder):
        """Every file below `folder` with its bytes."""
        files = {}
        for root, _, names in os.walk(folder):
            for name in names:
                with open(os.path.join(root, name), "rb") as data:
                    files[os.path.relpath(os.path.join(root, name), folder)] = data.read()
        return files

    def test_installs_for_the_user_and_uninstalls(self):
        self.assertEqual(self.run_windows(SETUP, "/S"), 0)
        folder, = self.installed()
        with zipfile.ZipFile(ZIP) as package:
            shipped = sorted(name.split("/", 1)[1] for name in package.namelist()
                             if not name.endswith("/") and "/" in name)
        on_disk = sorted(os.path.relpath(os.path.join(root, name), folder).replace(os.sep, "/")
                         for root, _, names in os.walk(folder) for name in names)
        self.assertEqual(on_disk, sorted(shipped + ["Uninstall.exe"]))
        self.assertNotIn("imageformats/qgif.dll", shipped)
        self.assertTrue(self.shortcut())
        entry = self.uninstall_entry()
        self.assertEqual(entry["InstallLocation"], windows_path(folder))
        self.assertEqual(entry["DisplayIcon"], windows_path(os.path.join(folder, "Tarvelia.exe")) + ",0")
        self.assertEqual(entry["QuietUninstallString"], f'"{windows_path(os.path.join(folder, "Uninstall.exe"))}" /S')
        size = sum(os.path.getsize(os.path.join(root, name)) for root, _, names in os.walk(folder) for name in names)
        self.assertAlmostEqual(int(entry["EstimatedSize"], 16), size / 1024, delta=len(on_disk))

        # The installed program carries the project's icon; the installer has
        # one of its own and declares its DPI awareness.
        program = exe_info(os.path.join(folder, "Tarvelia.exe"))
        self.assertEqual(program["icons"], 1)
        self.assertEqual(sorted(program["images"]), [16, 20, 24, 32, 40, 48, 64, 256])
        setup = exe_info(SETUP)
        self.assertGreaterEqual(setup["icons"], 1)
        self.assertEqual(setup["settings"]["dpiAware"], "true")

        # The uninstaller runs a copy of itself and returns at once.
        self.assertEqual(self.run_windows(os.path.join(folder, "Uninstall.exe"), "/S"), 0)
        d.wait_for(lambda: not self.installed(), timeout=WINE_DEADLINE, what="the folder to go")
        self.assertFalse(self.shortcut())
        self.assertIsNone(self.uninstall_entry())

    def setup_windows(self):
        """The installer's visible windows: its own, and its question."""
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", os.path.basename(SETUP).lower()],
                             capture_output=True, text=True).stdout.split()
        return [int(window) for window in out]

    def key_to_setup(self, count, key):
        """A key for the installer once it shows `count` windows, to the
        last it opened (the question above its own), made active first."""
        windows = wait_in_wine(lambda: len(self.setup_windows()) == count and self.setup_windows(),
                               f"{count} installer windows")
        d.run(["xdotool", "windowactivate", "--sync", str(windows[-1])])
        d.key(key)

    def next_page(self):
        """Return on the installer's page, once it shows that page alone;
        then waits for the next page, so that a second Return cannot land
        on the page the first one was leaving."""
        window, = wait_in_wine(lambda: len(self.setup_windows()) == 1 and self.setup_windows(), "the installer")

        def page():
            x, y, width, height = d.client_geometry(window)
            return screenshot().crop((x, y, x + width, y + height)).tobytes()

        d.run(["xdotool", "windowactivate", "--sync", str(window)])
        shown = [page()]

        def settled():  # the page as two looks in a row agree on it
            shown.append(page())
            return shown[-1] == shown[-2]

        wait_in_wine(settled, "the installer's page to settle")
        leaving = shown[-1]
        d.key("Return")
        wait_in_wine(lambda: len(self.setup_windows()) != 1 or page() != leaving, "the installer's next page")

    def test_asks_to_close_a_running_tarvelia_then_runs_it(self):
        self.assertEqual(self.run_windows(SETUP, "/S"), 0)
        folder, = self.installed()
        fresh = self.snapshot(folder)
        with open(os.path.join(folder, "Qt6Core.dll"), "wb") as library:
            library.write(b"an older Qt6Core.dll")
        before = self.snapshot(folder)

        # Tarvelia running: past the licence and the folder the installer
        # asks to close it; Cancel ends it with nothing changed.
        with Held(os.path.join(folder, "Tarvelia.exe")):
            setup = _desktop.spawn(["wine", SETUP], env=wine_env())
            self.next_page()
            self.next_page()
            self.key_to_setup(2, "Escape")
            save_shot("installer-aborted.png")
            self.key_to_setup(1, "Return")
            self.assertNotEqual(setup.wait(timeout=WINE_DEADLINE), 0)
            self.assertEqual(self.snapshot(folder), before)

            # Once more; Tarvelia is closed while the question is shown.
            setup = _desktop.spawn(["wine", SETUP], env=wine_env())
            self.next_page()
            self.next_page()
            wait_in_wine(lambda: len(self.setup_windows()) == 2, "the question")
            save_shot("installer-tarvelia-running.png")
        # Retry: the update is made, and the last page (its side picture on
        # the left) starts Tarvelia.
        self.key_to_setup(2, "Return")

        def last_page():
            windows = self.setup_windows()
            if len(windows) != 1:
                return False
            x, y, _, _ = d.client_geometry(windows[0])
            return screenshot().getpixel((x + 20, y + 150)) == SIDE_PICTURE_GROUND

        wait_in_wine(last_page, "the installer's last page")
        save_shot("installer-finish.png")
        self.assertEqual(self.snapshot(folder), fresh)
        self.key_to_setup(1, "Return")
        self.assertEqual(setup.wait(timeout=WINE_DEADLINE), 0)
        started = wait_in_wine(lambda: window_named(MAIN_TITLE), "Tarvelia started by the installer")
        subprocess.run(["wmctrl", "-i", "-c", hex(started)], check=True)
        d.wait_for(lambda: window_named(MAIN_TITLE) is None, timeout=WINE_DEADLINE, what="Tarvelia to close")

    def test_nothing_changes_over_a_running_tarvelia(self):
        self.assertEqual(self.run_windows(SETUP, "/S"), 0)
        folder, = self.installed()
        fresh = self.snapshot(folder)
        # An older install: other bytes in a library, another version.
        with open(os.path.join(folder, "Qt6Core.dll"), "wb") as library:
            library.write(b"an older Qt6Core.dll")
        subprocess.run(["wine", "reg", "add", r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvelia",
                        "/v", "DisplayVersion", "/d", "1.0.0", "/f"], env=wine_env(), check=True,
                       capture_output=True, timeout=WINE_DEADLINE)
        before, entry = self.snapshot(folder), self.uninstall_entry()

        with Held(os.path.join(folder, "Tarvelia.exe")):
            # A silent update fails with nothing changed.
            self.assertNotEqual(self.run_windows(SETUP, "/S"), 0)
            self.assertEqual(self.snapshot(folder), before)
            self.assertEqual(self.uninstall_entry(), entry)
            # So does the uninstaller, its entry and shortcut kept.
            self.assertNotEqual(self.uninstall_in_place(folder), 0)
            self.assertEqual(self.snapshot(folder), before)
            self.assertEqual(self.uninstall_entry(), entry)
            self.assertTrue(self.shortcut())

        # Tarvelia closed: the update replaces every file.
        self.assertEqual(self.run_windows(SETUP, "/S"), 0)
        self.assertEqual(self.snapshot(folder), fresh)
        self.assertEqual(self.uninstall_entry()["DisplayVersion"], "1.1.1")
        self.assertEqual(self.uninstall_in_place(folder), 0)
        # Run in place, the uninstaller leaves only itself.
        self.assertEqual(os.listdir(folder), ["Uninstall.exe"])
        self.assertFalse(self.shortcut())
        self.assertIsNone(self.uninstall_entry())


if __name__ == "__main__":
    unittest.main()
