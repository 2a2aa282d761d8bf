# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""The About window with real input: texts, place, links to the opener, keys."""
import os
import stat
import tempfile
import unittest
import urllib.parse

import desktop as d
from tarvelia_case import TarveliaCase, setUpModule, tearDownModule  # noqa: F401

ABOUT_TITLE = "О программе Tarvelia"


def recording_program(folder, name, record):
    """A stand-in program that writes its arguments, one call a line."""
    path = os.path.join(folder, name)
    with open(path, "w") as script:
        script.write(f"#!/bin/sh\nprintf '%s\\n' \"$*\" >> '{record}'\n")
    os.chmod(path, os.stat(path).st_mode | stat.S_IEXEC)
    return path


def press(node):
    """A screen reader's press: the node's Press action over AT-SPI."""
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press"))


def lines(path):
    if not os.path.exists(path):
        return []
    with open(path) as record:
        return record.read().splitlines()


class AboutCase(TarveliaCase):
    def environment(self):
        """What the program sees besides the desktop: PATH holds only the
        test's programs, so whatever desktop tools the machine has installed
        cannot stand in for the store."""
        return {"PATH": self.bin, "XDG_CONFIG_DIRS": self.configs, "XDG_CURRENT_DESKTOP": "", "DESKTOP_SESSION": ""}

    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        self.bin = os.path.join(self.work.name, "bin")
        os.mkdir(self.bin)
        self.opened = os.path.join(self.work.name, "opened")
        recording_program(self.bin, "xdg-open", self.opened)
        self.configs = os.path.join(self.work.name, "xdg")
        os.mkdir(self.configs)
        self.env = self.environment()
        super().setUp()

    def tearDown(self):
        super().tearDown()
        self.work.cleanup()

    def open_about(self):
        self.choose("Справка", "О программе")
        window = d.wait_for(lambda: d.window_by_name(ABOUT_TITLE, self.process.pid), what="the About window")
        dialog = d.wait_for(lambda: d.find(self.app, "dialog", ABOUT_TITLE), what="the About dialog")
        d.wait_for(lambda: d.active_window_name() == ABOUT_TITLE, what="the About window focused")
        return window, dialog

    def about_closed(self):
        return not d.window_by_name(ABOUT_TITLE, self.process.pid)


class About(AboutCase):
    def test_texts_and_place(self):
        window, dialog = self.open_about()
        self.assertEqual(d.wm_name(window), ABOUT_TITLE)
        self.assertEqual(d.client_geometry(window), (89, 96, 382, 153))
        labels = [label.name for label in d.find_all(dialog, "label")]
        self.assertEqual(sorted(labels), ["Tarvelia", "Version 1.1.1"])
        links = [link.name for link in d.find_all(dialog, "link")]
        self.assertEqual(sorted(links), ["https://tarvelia.example/.", "mailto:hello@tarvelia.example"])
        buttons = [button.name for button in d.find_all(dialog, "push button")]
        self.assertEqual(sorted(buttons), ["OK", "System Info..."])

    def test_links_reach_the_opener_and_the_window_stays(self):
        _, dialog = self.open_about()
        d.click(d.find(dialog, "link", "https://tarvelia.example/."))
        d.wait_for(lambda: lines(self.opened), what="the web link handed on")
        # Right of the text, still inside the label's rectangle.
        x, y, width, height = d.extents(d.find(dialog, "link", "mailto:hello@tarvelia.example"))
        d.click_at(x + width - 3, y + height / 2)
        d.wait_for(lambda: len(lines(self.opened)) == 2, what="the mail link handed on")
        web, mail = lines(self.opened)
        self.assertEqual(web, "https://tarvelia.example/.")
        self.assertEqual(urllib.parse.unquote(mail), "mailto:hello@tarvelia.example?Subject=Письмо")
        self.assertFalse(self.about_closed())

    def test_escape_and_enter_close_it(self):
        self.open_about()
        d.key("Escape")
        d.wait_for(self.about_closed, what="Esc to close the window")
        self.open_about()
        d.key("Return")
        d.wait_for(self.about_closed, what="Enter to close the window")
        self.assertIsNone(self.process.poll())

    def test_main_window_takes_no_input_meanwhile(self):
        self.open_about()
        atspi = d.atspi()
        other = self.today.replace(day=10 if self.today.day != 10 else 11)
        d.click(self.cell(other))
        self.assertFalse(self.cell(other).getState().contains(atspi.STATE_SELECTED))
        self.assertTrue(self.cell(self.today).getState().contains(atspi.STATE_SELECTED))
        self.assertFalse(self.about_closed())

    def test_main_window_takes_no_screen_reader_press_meanwhile(self):
        """A screen reader's press is no way round the modal window: a day,
        the report and the About item of the blocked main window do nothing."""
        _, dialog = self.open_about()
        atspi = d.atspi()
        other = self.today.replace(day=10 if self.today.day != 10 else 11)
        service = self.menu_title("Сервис")
        help_menu = self.menu_title("Справка")
        for node in (self.cell(other), d.find(service, "menu item", "по сей день"),
                     d.find(help_menu, "menu item", "О программе")):
            press(node)
        self.assertFalse(self.about_closed())
        # The presses are answered in order: once OK has closed the window,
        # whatever they set going would be there.
        press(d.find(dialog, "push button", "OK"))
        d.wait_for(self.about_closed, what="OK pressed by the screen reader to close the window")
        self.assertTrue(self.cell(self.today).getState().contains(atspi.STATE_SELECTED))
        self.assertFalse(self.cell(other).getState().contains(atspi.STATE_SELECTED))
        self.assertIsNone(d.window_by_name("Разница в датах...", self.process.pid))
        self.assertIsNone(self.process.poll())

    def test_alt_s_without_a_tool_shows_the_message_and_keeps_the_window(self):
        self.open_about()
        d.key("alt+s")
        box = self.message_box("Tarvelia")
        self.assertIn("System Information Is Unavailable At This Time", self.message_text(box))
        self.dismiss(box)
        d.wait_for(lambda: d.active_window_name() == ABOUT_TITLE, what="the About window back")
        d.key("Return")
        d.wait_for(self.about_closed, what="OK to close the window")

    def test_about_window_takes_no_screen_reader_press_under_its_message(self):
        """Under the launcher's message the About window is blocked in turn:
        a press on the web link or on System Info does nothing."""
        _, dialog = self.open_about()
        d.key("alt+s")
        box = self.message_box("Tarvelia")
        press(d.find(dialog, "link", "https://tarvelia.example/."))
        press(d.find(dialog, "push button", "System Info..."))
        self.dismiss(box)
        # Answered in order: the mail link pressed now is handed on after
        # anything the presses above set going.
        press(d.find(dialog, "link", "mailto:hello@tarvelia.example"))
        d.wait_for(lambda: lines(self.opened), what="the mail link handed on")
        self.assertEqual([urllib.parse.unquote(line) for line in lines(self.opened)],
                         ["mailto:hello@tarvelia.example?Subject=Письмо"])
        self.assertIsNone(d.window_by_name("Tarvelia", self.process.pid))
        self.assertFalse(self.about_closed())


class NoOpener(AboutCase):
    """The program's standard error in a file, to be read."""

    def setUp(self):
        self.stderr = tempfile.TemporaryFile()
        self.addCleanup(self.stderr.close)
        super().setUp()

    def test_links_without_an_opener_say_nothing(self):
        """No opener and so no browser or mail client: the links do nothing,
        and the program prints nothing of its own."""
        os.remove(os.path.join(self.bin, "xdg-open"))
        _, dialog = self.open_about()
        d.click(d.find(dialog, "link", "https://tarvelia.example/."))
        d.click(d.find(dialog, "link", "mailto:hello@tarvelia.example"))
        d.key("Escape")  # answered after the clicks
        d.wait_for(self.about_closed, what="Esc to close the window")
        self.stderr.seek(0)
        self.assertEqual(self.stderr.read(), b"")


if __name__ == "__main__":
    unittest.main()
