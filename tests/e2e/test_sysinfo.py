# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""The System Info button over real store files and real programs."""
import itertools
import os
import shutil
import subprocess
import unittest

import desktop as d
import tarvelia_case
from test_about import AboutCase, lines, recording_program
from tarvelia_case import setUpModule, tearDownModule  # noqa: F401

HEADER = "Windows Registry Editor Version 5.00\r\n\r\n"


class SysInfo(AboutCase):
    def write_store(self, text):
        folder = os.path.join(self.configs, "tarvelia")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "machine.reg"), "w") as store:
            store.write(HEADER + text)

    def press_sys_info(self):
        _, dialog = self.open_about()
        d.click(d.find(dialog, "push button", "System Info..."))

    def test_location_1_starts_the_named_program(self):
        record = os.path.join(self.work.name, "tool-ran")
        tool = recording_program(self.work.name, "sysinfo-tool", record)
        self.write_store("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\r\n"
                         f"\"PATH\"=\"\\\"{tool}\\\" --summary\"\r\n")
        self.press_sys_info()
        d.wait_for(lambda: lines(record) == ["--summary"], what="the tool to start")
        self.assertFalse(self.about_closed())

    def press_for_location_2(self, folder_name):
        """Location 2 names a folder holding a recording MSINFO32.EXE; the
        button must start it."""
        folder = os.path.join(self.work.name, folder_name)
        os.mkdir(folder)
        record = os.path.join(self.work.name, "msinfo-ran")
        recording_program(folder, "MSINFO32.EXE", record)
        self.write_store("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\r\n"
                         f"\"MSINFO\"=\"{folder}\"\r\n")
        self.press_sys_info()
        d.wait_for(lambda: lines(record) == [""], what="MSINFO32.EXE to start")

    def test_location_2_folder_with_the_tool(self):
        self.press_for_location_2("tools")

    def test_location_2_wins_over_an_installed_desktop_tool(self):
        desktop_record = os.path.join(self.work.name, "hardinfo-ran")
        recording_program(self.bin, "hardinfo", desktop_record)
        self.press_for_location_2("my tools")
        self.assertEqual(lines(desktop_record), [])

    def test_a_blank_path_to_a_missing_tool_never_starts_its_prefix(self):
        prefix_record = os.path.join(self.work.name, "prefix-ran")
        recording_program(self.work.name, "my", prefix_record)
        os.mkdir(os.path.join(self.work.name, "my tools"))
        self.write_store("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\r\n"
                         f"\"PATH\"=\"{self.work.name}/my tools/missing-tool\"\r\n")
        self.press_sys_info()
        box = self.message_box("Tarvelia")
        self.assertIn("System Information Is Unavailable At This Time", self.message_text(box))
        self.dismiss(box)
        self.assertEqual(lines(prefix_record), [])

    def test_no_descriptor_left_still_shows_the_message(self):
        """The store names a tool, but the click finds no descriptor to read
        the store with: the message shows, since its window has the ones it
        needs, and the program goes on."""
        record = os.path.join(self.work.name, "tool-ran")
        tool = recording_program(self.work.name, "sysinfo-tool", record)
        self.write_store("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\r\n"
                         f"\"PATH\"=\"{tool}\"\r\n")
        _, dialog = self.open_about()
        pid = self.process.pid
        used = {int(fd) for fd in os.listdir(f"/proc/{pid}/fd")}
        lowest_free = next(fd for fd in itertools.count() if fd not in used)
        subprocess.run(["prlimit", f"--pid={pid}", f"--nofile={lowest_free}:"], check=True)
        d.click(d.find(dialog, "push button", "System Info..."))
        d.wait_for(lambda: d.window_by_name("Tarvelia", pid), what="the message box")
        d.wait_for(lambda: d.active_window_name() == "Tarvelia", what="the box to take the focus")
        d.key("Return")
        d.wait_for(lambda: not d.window_by_name("Tarvelia", pid), what="the box to close")
        self.assertIsNone(self.process.poll())
        self.assertFalse(self.about_closed())
        self.assertEqual(lines(record), [])

    def test_neither_location_shows_the_message(self):
        self.press_sys_info()
        box = self.message_box("Tarvelia")
        self.assertIn("System Information Is Unavailable At This Time", self.message_text(box))
        self.dismiss(box)
        d.wait_for(lambda: d.active_window_name() == "О программе Tarvelia", what="the About window back")
        self.assertFalse(self.about_closed())


class RealDesktopTools(AboutCase):
    """No store file: the desktop's own tool, the real one, starts."""
    desktop = ""

    def environment(self):
        # The desktop's name would also pick Qt's GTK theme, whose own
        # accessibility object hides Qt's tree from this test's lookups.
        return dict(super().environment(), PATH=f"{self.bin}:/usr/bin:/bin", XDG_CURRENT_DESKTOP=self.desktop,
                    QT_QPA_PLATFORMTHEME="qt6ct")

    def press_sys_info(self):
        SysInfo.press_sys_info(self)

    def start_tool(self, program):
        """Presses the button and waits for the program's window. The
        program is this desktop's, not one the machine runs anyway."""
        desktop = tarvelia_case.desktop()
        self.press_sys_info()
        [pid] = d.wait_for(lambda: desktop.processes(program), timeout=d.START_DEADLINE,
                           what=f"{program} to start")
        try:
            d.wait_for(lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                                              capture_output=True, text=True).stdout.strip(),
                       timeout=d.START_DEADLINE, what=f"the window of {program}")
            self.assertFalse(self.about_closed())
        finally:
            subprocess.run(["kill", str(pid)], check=False)

@unittest.skipUnless(shutil.which("xfce4-about"), "xfce4-about is not installed")
class Xfce(RealDesktopTools):
    desktop = "XFCE"

    def test_xfce_starts_xfce4_about(self):
        self.start_tool("xfce4-about")


@unittest.skipUnless(shutil.which("hardinfo"), "hardinfo is not installed")
class AnyDesktop(RealDesktopTools):
    desktop = "Openbox"

    def test_hardinfo_starts(self):
        self.start_tool("hardinfo")


if __name__ == "__main__":
    unittest.main()
