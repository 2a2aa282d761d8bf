# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""Orca itself, speaking through speech-dispatcher into a file: what a
screen reader user hears at start-up, on moves, in the menus, from a report
and from the About window. The speech module writes each utterance as a
line, so the checks read what Orca actually said."""
import datetime
import os
import re
import sys
import unittest

import desktop as d
import tarvelia_case
from tarvelia_case import TarveliaCase
from test_keyboard_and_reader import MONTHS, add_month, spoken
from views import MONTH_VIEW, offered

_speech = None

# Orca's launcher counts every process named "orca" of the user, on any
# desktop, as another instance: --replace kills them all (another test
# run's Orca, on a shared machine), and without it Orca will not start
# while one runs. This one keeps its interpreter's name and looks for no
# other Orca: the desktop is new, there is none on it.
ORCA = [sys.executable, "-c", "import sys; sys.argv = ['orca']; "
        "launcher = {'__name__': 'orca_launcher', '__file__': '/usr/bin/orca'}; "
        "exec(compile(open('/usr/bin/orca').read(), '/usr/bin/orca', 'exec'), launcher); "
        "launcher['setProcessName'] = lambda name: True; launcher['otherOrcas'] = lambda: []; "
        "sys.exit(launcher['main']())"]
A_DAY = re.compile(r"\d{1,2} (" + "|".join(MONTHS) + r") \d{4} г\.")


def setUpModule():
    global _speech
    desktop = tarvelia_case.setUpModule()
    _speech = os.path.join(desktop.home, "speech.txt")
    # speech-dispatcher reads its user configuration from XDG_CONFIG_HOME:
    # its one output module writes what it is asked to say, a line each.
    config = os.path.join(os.environ["XDG_CONFIG_HOME"], "speech-dispatcher")
    os.makedirs(os.path.join(config, "modules"))
    with open(os.path.join(config, "speechd.conf"), "w") as conf:
        conf.write('AddModule "capture" "sd_generic" "capture.conf"\nDefaultModule capture\n'
                   'LanguageDefaultModule "en" "capture"\nLanguageDefaultModule "ru" "capture"\n'
                   # No sound server here: a module that opens PulseAudio fails to load.
                   'AudioOutputMethod "libao"\n')
    with open(os.path.join(config, "modules", "capture.conf"), "w") as conf:
        conf.write(f"GenericExecuteSynth \"printf '%s\\\\n' \\'$DATA\\' >> {_speech}\"\n"
                   'GenericLanguage "en" "en" "utf-8"\nGenericLanguage "ru" "ru" "utf-8"\n'
                   'AddVoice "en" "MALE1" "en"\nAddVoice "ru" "MALE1" "ru"\n')
    log = os.path.join(desktop.home, "orca.log")
    with open(log, "w") as out:
        orca = desktop.spawn(ORCA, stdout=out, stderr=out)
    d.wait_for(lambda: desktop._alive(orca, log) and "Screen reader on." in said(),
               timeout=d.START_DEADLINE, what="Orca speaking")


def said():
    if not os.path.exists(_speech):
        return []
    with open(_speech) as speech:
        return speech.read().splitlines()


class Orca(TarveliaCase):
    def setUp(self):
        self.mark = len(said())
        super().setUp()
        self.today = datetime.date.today()
        d.run(["xdotool", "windowactivate", "--sync", str(self.window)])
        self.start = self.heard_until("сегодня")

    def heard_until(self, last, since=None):
        """What Orca said since the mark, once `last` is among it."""
        since = self.mark if since is None else since
        lines = d.wait_for(lambda: (lambda new: new if any(last in line for line in new) else None)(said()[since:]),
                           what=f"Orca to say {last!r} (said: {said()[since:]!r})")
        self.mark = len(said())
        if os.environ.get("TARVELIA_SHOW_SPEECH"):
            print(f"\n{self.id()}: {lines!r}", file=sys.stderr)
        return lines

    def step(self, keys, last):
        self.mark = len(said())
        d.key(*keys)
        return self.heard_until(last)

    def days_in(self, lines):
        return [m.group(0) for line in lines for m in A_DAY.finditer(line)]

    def test_start_up_names_the_selected_day_and_its_mark(self):
        lines = self.start
        self.assertEqual(self.days_in(lines), [spoken(self.today).split(", ", 1)[1]], lines)
        at = next(i for i, line in enumerate(lines) if spoken(self.today) in line)
        self.assertIn("сегодня", lines[at + 1], lines)

    def test_every_move_names_the_new_day_once(self):
        tomorrow = self.today + datetime.timedelta(days=1)
        for keys, day in ((["Right"], tomorrow), (["Next"], add_month(tomorrow)),
                          (["Down"], add_month(tomorrow) + datetime.timedelta(days=7))):
            with self.subTest(keys=keys):
                # The next key's day marks the end of what this one said.
                lines = self.step(keys, spoken(day))
                self.assertEqual(self.days_in(lines), [spoken(day).split(", ", 1)[1]], lines)
                self.assertFalse([line for line in lines if day.strftime("%d.%m.%Y") in line], lines)

    def test_the_menus_are_spoken_and_not_the_calendar(self):
        self.assertIn("Вид.", self.step(["F10"], "Вид."))
        lines = self.step(["Right"], "по сей день")
        self.assertEqual(self.days_in(lines), [], lines)
        self.assertFalse([line for line in lines if "table" in line], lines)
        # One key, one thing said: the item, not the calendar or the title.
        self.assertEqual(len(self.step(["Down"], "от и до")), 1)
        self.step(["Left"], offered(MONTH_VIEW)[0].caption)
        # The second Esc only once the menu has closed: a key sent while the
        # menu still holds the keyboard goes to the menu and is lost.
        d.key("Escape")
        d.wait_for(lambda: not self.popup_items("Вид"), what="the View menu closed")
        lines = self.step(["Escape"], spoken(self.today))
        self.assertEqual(self.days_in(lines), [spoken(self.today).split(", ", 1)[1]], lines)

    def test_a_report_and_about_are_read_and_the_day_follows(self):
        self.step(["F10", "Right"], "по сей день")
        lines = self.step(["Return"], "OK push button")
        self.assertTrue([line for line in lines if "Разница в датах" in line], lines)
        self.step(["Return"], spoken(self.today))
        self.step(["F10", "Left"], "Вызов справки")
        self.step(["Down"], "О программе")
        lines = self.step(["Return"], "OK push button")
        text = " ".join(lines)
        for part in ("О программе Tarvelia", "Version 1.1.1", "https://tarvelia.example/.",
                     "mailto:hello@tarvelia.example"):
            self.assertIn(part, text)
        self.step(["Escape"], spoken(self.today))

if __name__ == "__main__":
    unittest.main()
