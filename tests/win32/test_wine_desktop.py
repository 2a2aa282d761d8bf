# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""Tarvelia.exe from the Windows zip, end to end under Wine on a private X
desktop with openbox: driven by real keys and clicks, read from window
titles, geometry, pixels and what recording programs were started with.
The environment the harness (wine_desktop.py) reads is named there.
"""
import glob
import os
import re
import subprocess
import unittest
import zipfile

from wine_desktop import (ABOUT_TITLE, CODE_PAGE, MAIN_TITLE, PROGRAM, SETUP, SIDE_PICTURE_GROUND,
                          UNAVAILABLE_TITLE, WINE_DEADLINE, ZIP, Held, ProgramCase, drive_c, exe_info, save_shot,
                          screenshot, set_dpi, set_locations, set_virtual_screen, spawn, starts, stop_wine,
                          wait_in_wine, window_named, windows_geometry, windows_path, wine_env)
from wine_desktop import setUpModule, tearDownModule  # noqa: F401

# The harness has put tests/e2e on the path.
import desktop as d  # noqa: E402
from views import MONTH_VIEW, TOUR, YEAR_VIEW, offered, pixels  # noqa: E402


def wide_stems(image, box):
    """The share of the black text pixels in `box` that lie in horizontal
    runs two or more pixels long: about 1 for a bold face at 11 px, whose
    stems are two pixels wide, and half or less for a regular one."""
    pixels_ = image.load()
    left, top, right, bottom = box

    def black(x, y):
        colour = pixels_[x, y]
        return max(colour) < 100 and max(colour) - min(colour) < 24  # not the blues, not the grey days

    dark = wide = 0
    for y in range(top, bottom):
        x = left
        while x < right:
            start = x
            while x < right and black(x, y):
                x += 1
            dark += x - start
            wide += x - start if x - start >= 2 else 0
            x += 1
    return wide / dark if dark else 0.0


class WineDesktopTest(ProgramCase):
    """One run of Tarvelia.exe through every case, in order, as a user would
    go through them; the process must end with status 0 when closed."""

    def test_the_calendar_is_bold(self):
        # 8.25 pt at weight 700: the day numbers' stems are two pixels wide,
        # where the menu bar's text, the system's face at its regular
        # weight, has stems of one.
        (_, band_y), = self.wait_bands(1)
        x, y, width, height = d.client_geometry(self.window)
        image = screenshot()
        save_shot("windows-bold.png")
        menu = wide_stems(image, (x, y, x + width, band_y - 2))
        days = wide_stems(image, (x, band_y + 40, x + width, y + height))  # below the title and weekday rows
        self.assertGreater(days - menu, 0.25, f"day numbers {days:.2f}, menu bar {menu:.2f}")

    def test_outer_size_is_the_calendar_and_its_allowances(self):
        # As Windows sees it: one month of 2475 x 2370 twips, the outer size
        # 150 twips wider and 850 twips higher.
        start = d.wait_for(lambda: windows_geometry(MAIN_TITLE), what="the main window's geometry")
        self.wait_bands(1)
        self.assertEqual(start["outer"][2:], MONTH_VIEW.outer())

    def test_the_program_from_the_zip(self):
        # The client's left edge at 1485 twips.
        start = d.wait_for(lambda: windows_geometry(MAIN_TITLE), what="the main window's geometry")
        self.assertEqual(start["client"][0], pixels(1485))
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
        self.assertEqual((x, y), (pixels(1335), pixels(1440)))
        self.assertEqual((width, height), (pixels(5730), pixels(2295)))
        save_shot("windows-about.png")
        self.assertFixedDialog(ABOUT_TITLE)

        # The links: anywhere in the label, also right of its text.
        d.click_at(x + pixels(120) + pixels(3405) - 10, y + pixels(1320) + 10)
        wait_in_wine(lambda: starts("handlers/browser.exe"), "the browser")
        self.click_until(ABOUT_TITLE, x + pixels(120) + 10, y + pixels(1800) + 10,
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
        self.click_in(ABOUT_TITLE, x + pixels(3720) + 20, y + pixels(1800) + 10)
        wait_in_wine(lambda: starts("Сведения/MSINFO32.EXE"), "the tool at location 2")
        self.assertEqual(starts("Сведения/MSINFO32.EXE"), [('"C:\\Сведения\\MSINFO32.EXE"', 1)])

        # Neither: the message box, titled by the program; Enter closes it.
        set_locations()
        self.key_to(ABOUT_TITLE, "alt+s")
        wait_in_wine(lambda: window_named(UNAVAILABLE_TITLE), "the message box")
        save_shot("windows-sysinfo-unavailable.png")
        self.assertFixedDialog(UNAVAILABLE_TITLE)
        # Ctrl+C copies the whole box, as Windows' own boxes do; Wine hands
        # the clipboard on to X.
        self.key_to(UNAVAILABLE_TITLE, "ctrl+c")
        rule = "-" * 27
        copied = d.wait_for(d.clipboard, what="the box on the clipboard").replace("\r\n", "\n")
        self.assertEqual(copied, f"{rule}\n{UNAVAILABLE_TITLE}\n{rule}\nSystem Information Is Unavailable At This Time\n"
                                 f"{rule}\nOK\n{rule}\n")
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


@unittest.skipIf(CODE_PAGE != "1251", "the window's geometry does not depend on the code page: the 1251 run has it")
class DpiTest(unittest.TestCase):
    """Every view at 96, 120, 144 and 192 DPI: the outer size as Windows
    has it is the two sums in device pixels, and the window stays where the
    user moved it."""

    def tearDown(self):
        stop_wine()
        set_dpi(96)

    def start(self):
        self.process = spawn(PROGRAM)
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

    def move_to(self, place):
        """The main window moved to `place` by the window manager, as a user
        drags it: its client's corner as Windows and the X server then have
        it."""
        window = window_named(MAIN_TITLE)
        before = windows_geometry(MAIN_TITLE)["client"][:2]
        d.run(["xdotool", "windowmove", str(window), *map(str, place)])
        corner = wait_in_wine(lambda: windows_geometry(MAIN_TITLE)["client"][:2] != before
                              and windows_geometry(MAIN_TITLE)["client"][:2], f"the window moved to {place}")
        d.wait_for(lambda: d.client_geometry(window)[:2] == corner, what=f"the X window at {corner}")
        return corner

    def test_every_view_at_every_dpi(self):
        for dpi in (96, 120, 144, 192):
            with self.subTest(dpi=dpi):
                set_dpi(dpi)
                self.start()
                wait_in_wine(lambda: windows_geometry(MAIN_TITLE)["outer"][2:] == MONTH_VIEW.outer(dpi),
                             f"one month at {dpi} DPI, {MONTH_VIEW.outer(dpi)}")
                d.wait_for(lambda: window_named(MAIN_TITLE), timeout=WINE_DEADLINE, what="the main window")
                # Where the user puts it: between two logical pixels when
                # scaled.
                corner = self.move_to((101, 157))
                if dpi != 96:
                    self.assertTrue(any((c * 96 / dpi) % 1 for c in corner), f"{corner} is whole logical pixels")
                start = windows_geometry(MAIN_TITLE)
                current = MONTH_VIEW
                for view in TOUR:
                    self.choose((0, 0), view, current, dpi / 96)
                    current = view
                    wait_in_wine(lambda: windows_geometry(MAIN_TITLE)["outer"][2:] == view.outer(dpi),
                                 f"{view.caption} at {dpi} DPI, {view.outer(dpi)}")
                    # Its left and top edges kept, to the device pixel, as
                    # Windows and the screen have them, where openbox has no
                    # cause to move it onto the screen.
                    left, top = start["outer"][:2]
                    if left + view.outer(dpi)[0] <= 1280 and top + view.outer(dpi)[1] <= 1024:
                        self.assertEqual(windows_geometry(MAIN_TITLE)["client"][:2], corner, view.caption)
                        self.assertEqual(d.client_geometry(window_named(MAIN_TITLE))[:2], corner, view.caption)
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
        year = YEAR_VIEW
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
    it gone again after the registered quiet uninstall, run as a deployment
    tool runs it; over a running Tarvelia neither changes anything and both
    say so by their exit code."""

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

    def quiet_uninstall(self):
        """The exit code of the entry's QuietUninstallString, started as a
        deployment tool starts it: the command line as it stands, waited for."""
        program, arguments = re.fullmatch(r'"([^"]+)" (.*)', self.uninstall_entry()["QuietUninstallString"]).groups()
        return self.run_windows(program, *arguments.split(" "))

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
        self.assertEqual(entry["QuietUninstallString"],
                         f'"{windows_path(os.path.join(folder, "Uninstall.exe"))}" /S _?={windows_path(folder)}')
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

        # Done when it returns, but for the uninstaller itself: a copy of
        # it removes it, and the folder, once it has ended.
        self.assertEqual(self.quiet_uninstall(), 0)
        self.assertFalse(self.shortcut())
        self.assertIsNone(self.uninstall_entry())
        self.assertLessEqual(set(os.listdir(folder) if os.path.isdir(folder) else []), {"Uninstall.exe"})
        d.wait_for(lambda: not self.installed(), timeout=WINE_DEADLINE, what="the folder to go")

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
            setup = spawn(SETUP)
            self.next_page()
            self.next_page()
            self.key_to_setup(2, "Escape")
            save_shot("installer-aborted.png")
            self.key_to_setup(1, "Return")
            self.assertNotEqual(setup.wait(timeout=WINE_DEADLINE), 0)
            self.assertEqual(self.snapshot(folder), before)

            # Once more; Tarvelia is closed while the question is shown.
            setup = spawn(SETUP)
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
            # So does the registered quiet uninstall, refused (2), its entry
            # and shortcut kept.
            self.assertEqual(self.quiet_uninstall(), 2)
            self.assertEqual(self.snapshot(folder), before)
            self.assertEqual(self.uninstall_entry(), entry)
            self.assertTrue(self.shortcut())

        # Tarvelia closed: the update replaces every file.
        self.assertEqual(self.run_windows(SETUP, "/S"), 0)
        self.assertEqual(self.snapshot(folder), fresh)
        self.assertEqual(self.uninstall_entry()["DisplayVersion"], "1.1.1")
        self.assertEqual(self.quiet_uninstall(), 0)
        self.assertFalse(self.shortcut())
        self.assertIsNone(self.uninstall_entry())
        d.wait_for(lambda: not self.installed(), timeout=WINE_DEADLINE, what="the folder to go")


if __name__ == "__main__":
    unittest.main()
