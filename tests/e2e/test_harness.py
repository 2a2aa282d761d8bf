# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""The desktop itself: whatever happens to a test, no process it started
outlives it; a wait and a test's limit grow with the machine's load."""
import os
import signal
import subprocess
import sys
import textwrap
import time
import unittest
from unittest import mock

import desktop as d
import machine
import reaper

# A program that starts a grandchild in a session of its own and ends, as a
# tool started detached does.
DETACHED = ["sh", "-c", "setsid sleep 600 </dev/null >/dev/null 2>&1 & exit 0"]


def sleepers(mark):
    return [pid for pid in reaper.marked(mark) if _command(pid).startswith("sleep")]


def _command(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
            return cmdline.read().replace(b"\0", b" ").decode()
    except OSError:
        return ""


class Harness(unittest.TestCase):
    def test_stop_ends_what_the_programs_started_elsewhere(self):
        desk = d.Desktop(window_manager=None).start()
        mark = desk.home
        try:
            desk.spawn(DETACHED).wait(timeout=d.DEADLINE)
            d.wait_for(lambda: sleepers(mark), what="the detached grandchild")
            self.assertTrue(reaper.marked(mark))
        finally:
            desk.stop()
        self.assertEqual(reaper.marked(mark), [])
        self.assertFalse(os.path.exists(mark))

    def test_a_start_that_fails_leaves_nothing(self):
        desk = d.Desktop(window_manager=("sh", "-c", "echo cannot manage >&2; exit 1"))
        with self.assertRaises(d.Ended) as failed:
            desk.start()
        self.assertIn("cannot manage", str(failed.exception))
        self.assertEqual(reaper.marked(desk.home), [])
        self.assertFalse(os.path.exists(desk.home))

    def test_a_killed_test_leaves_nothing(self):
        """SIGKILL, as CTest ends a test past its timeout: the guard ends the
        desktop, a detached grandchild included."""
        script = textwrap.dedent(f"""
            import sys, time
            sys.path.insert(0, {os.path.dirname(__file__)!r})
            import desktop as d
            desk = d.Desktop().start()
            desk.spawn({DETACHED!r}).wait()
            d.wait_for(lambda: [p for p in d.reaper.marked(desk.home)
                                if open(f"/proc/{{p}}/comm").read().strip() == "sleep"])
            print(desk.home, flush=True)
            time.sleep(600)
        """)
        test = subprocess.Popen([sys.executable, "-c", script], stdout=subprocess.PIPE, text=True)
        try:
            mark = test.stdout.readline().strip()
            self.assertTrue(mark, "the desktop did not start")
            self.assertTrue(sleepers(mark))
            self.assertIn("openbox", " ".join(_command(pid) for pid in reaper.marked(mark)))
        finally:
            test.send_signal(signal.SIGKILL)
            test.wait()
            test.stdout.close()
        d.wait_for(lambda: not reaper.marked(mark), timeout=d.DEADLINE, what="the guard to end the desktop")
        d.wait_for(lambda: not os.path.exists(mark), what="the guard to remove the desktop's folder")


class Limits(unittest.TestCase):
    def test_a_wait_for_what_never_comes_fails_after_its_scaled_deadline(self):
        with mock.patch.dict(os.environ, {machine.OVERRIDE: "3"}):
            start = time.monotonic()
            with self.assertRaises(AssertionError) as failed:
                d.wait_for(lambda: None, timeout=0.2, what="nothing")
        self.assertGreaterEqual(time.monotonic() - start, 0.6)
        self.assertIn("(0.2 s x3.0 (TARVELIA_TIME_SCALE)) waiting for nothing", str(failed.exception))

    def within(self, seconds, command, scale, mark=None):
        env = {**os.environ, machine.OVERRIDE: scale, **({reaper.MARK: mark} if mark else {})}
        return subprocess.run([sys.executable, machine.__file__, str(seconds), *command], env=env,
                              capture_output=True, text=True)

    def test_a_command_within_its_limit_gives_its_own_status(self):
        self.assertEqual(self.within(60, ["sh", "-c", "exit 3"], "1").returncode, 3)

    def test_past_its_limit_a_command_ends_with_all_it_started(self):
        mark = f"limit-{os.getpid()}"
        result = self.within(10, ["sh", "-c", "sleep 600 & sleep 600"], "0.1", mark)
        self.assertEqual(result.returncode, 1)
        self.assertIn("is past its limit of 1 s (10 s x0.1 (TARVELIA_TIME_SCALE))", result.stderr)
        d.wait_for(lambda: not reaper.marked(mark), what="the command's processes to end")


if __name__ == "__main__":
    unittest.main()
