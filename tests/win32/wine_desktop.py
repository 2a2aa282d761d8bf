# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""The harness of the Windows package's end-to-end cases
(test_wine_desktop.py): a Wine prefix with the zip unpacked on a private X
desktop with openbox, the recording programs in place, and the ways the
cases read what Windows shows (window titles, geometry, pixels, program
files) and what the recording programs were started with.

Environment: TARVELIA_ZIP (the package), TARVELIA_SETUP (the installer),
TARVELIA_RECORDER (the recording program), TARVELIA_PROBE (the window
reader), TARVELIA_EXEINFO (the program-file reader), TARVELIA_HOLDER (the
file holder), TARVELIA_CODE_PAGE (the system's ANSI code page: 1251, a
Russian Windows, or 1252, a Western one), TARVELIA_WINE_PREFIX (a folder for
this test's own prefix), TARVELIA_SHOTS (where screenshots go).
"""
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

# The program as the zip unpacks it, in a folder named as the zip.
PROGRAM = os.path.join(PREFIX, "drive_c", os.path.splitext(os.path.basename(ZIP))[0], "Tarvelia.exe")

_desktop = None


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
    # The wineserver leaves its folder in TMPDIR (tests/win32/wine.sh).
    os.makedirs(PREFIX + ".tmp", mode=0o700, exist_ok=True)
    env.update({"WINEPREFIX": PREFIX, "TMPDIR": PREFIX + ".tmp", "WINEDEBUG": "-all", "WINEARCH": "win64",
                "LOCPATH": _locales,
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


def spawn(*args):
    """A Windows program started under Wine on the module's desktop, ended
    with it."""
    return _desktop.spawn(["wine", *args], env=wine_env())


def setUpModule(width=1280, height=1024):
    global _desktop
    for name, value in (("TARVELIA_ZIP", ZIP), ("TARVELIA_SETUP", SETUP), ("TARVELIA_RECORDER", RECORDER),
                        ("TARVELIA_PROBE", PROBE), ("TARVELIA_EXEINFO", EXEINFO), ("TARVELIA_HOLDER", HOLDER),
                        ("TARVELIA_WINE_PREFIX", PREFIX)):
        if not value or (name != "TARVELIA_WINE_PREFIX" and not os.path.exists(value)):
            raise unittest.SkipTest(f"{name} names nothing: {value!r}")
    _desktop = tarvelia_case.setUpModule(width, height)
    unittest.addModuleCleanup(stop_wine)
    shutil.rmtree(PREFIX, ignore_errors=True)
    subprocess.run(["wineserver", "-k"], env=wine_env(), stderr=subprocess.DEVNULL, check=False)
    wine("wineboot", "-i", display=False)
    subprocess.run(["wineserver", "-w"], env=wine_env(), check=True, timeout=WINE_DEADLINE)
    subprocess.run(["sh", os.path.join(os.path.dirname(os.path.abspath(__file__)), "wine.sh"), "fonts", PREFIX],
                   env=dict(os.environ, TARVELIA_CODE_PAGE=CODE_PAGE), check=True)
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


class ProgramCase(unittest.TestCase):
    """Tarvelia.exe from the zip started for each test, and ended after it
    with Wine; the ways a user reaches its windows."""

    def setUp(self):
        self.assertTrue(os.path.exists(PROGRAM), PROGRAM)
        self.process = spawn(PROGRAM)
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
