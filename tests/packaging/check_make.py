#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""What `make run`, `make install` and `make uninstall` do, through the
scripts their recipes call: Ctrl+C ends a run quietly, with the virtual
display it started; an uninstall takes away what the install put under
DESTDIR/PREFIX and the folders it made, and nothing else; `make test`'s
summary counts every run and names the slowest tests."""
import os
import signal
import subprocess
import sys
import tempfile
import unittest

import source_release as release

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
import reaper  # noqa: E402

SOURCE = release.SOURCE
BUILD = os.environ["TARVELIA_BUILD"]


def process_name(pid):
    try:
        with open(f"/proc/{pid}/comm", encoding="utf-8") as comm:
            return comm.read().strip()
    except OSError:
        return None


class RunEndsOnCtrlC(unittest.TestCase):
    def test_sigint_to_the_process_group_ends_everything_quietly(self):
        with tempfile.TemporaryDirectory() as work:
            # The run target's recipe, under make with the Makefile's shell.
            makefile = os.path.join(work, "Makefile")
            with open(makefile, "w", encoding="utf-8") as out:
                out.write("SHELL := /bin/bash\n.SHELLFLAGS := -o pipefail -ec\nrun:\n"
                          f"\t{SOURCE}/scripts/run.sh {BUILD}/app/Tarvelia {work}/shot.png\n")
            # The mark finds the processes of this run, and no other run's:
            # a display number freed may be taken at once by another test.
            env = {name: value for name, value in release.clean_environment().items()
                   if name not in ("DISPLAY", "WAYLAND_DISPLAY")}
            env[reaper.MARK] = work
            self.addCleanup(reaper.end_marked, work)  # whatever a failed check leaves
            # Qt would make one in the temporary folder and leave it there.
            env["XDG_RUNTIME_DIR"] = os.path.join(work, "runtime")
            os.mkdir(env["XDG_RUNTIME_DIR"], 0o700)
            make = subprocess.Popen(["make", "-s", "-f", makefile, "run"], env=env, cwd=work,
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                    start_new_session=True)
            lines = []
            try:
                for line in make.stdout:
                    lines.append(line)
                    if line.startswith("Press Ctrl+C"):
                        break
                servers = [pid for pid in reaper.marked(work) if process_name(pid) == "Xvfb"]
                # As a terminal sends it: to every process of the foreground group.
                os.killpg(make.pid, signal.SIGINT)
                rest = make.stdout.read()
                make.wait(timeout=30)
                make.stdout.close()
            finally:
                if make.poll() is None:
                    os.killpg(make.pid, signal.SIGKILL)
                    make.wait()
            output = "".join(lines) + rest
            self.assertIn("Press Ctrl+C", output)
            self.assertNotIn("X11 connection broke", output)
            self.assertNotIn("make: ***", output)
            self.assertIn(make.returncode, (0, -signal.SIGINT), output)
            self.assertRegex(output, r"virtual display :\d+")
            self.assertEqual(len(servers), 1, "no virtual display of this run's own was seen")
            left = {pid: process_name(pid) for pid in reaper.marked(work)}
            self.assertEqual(left, {}, "processes of the run outlived it")
            self.assertTrue(os.path.exists(os.path.join(work, "shot.png")))


class InstallAndUninstall(unittest.TestCase):
    def script(self, action, destdir, prefix):
        return subprocess.run(["sh", os.path.join(SOURCE, "scripts", "install.sh"), action, BUILD, prefix],
                              env={**os.environ, "DESTDIR": destdir}, check=True, capture_output=True,
                              text=True)

    def tree(self, root):
        return sorted(os.path.relpath(os.path.join(folder, name), root)
                      for folder, folders, files in os.walk(root) for name in folders + files)

    def test_uninstall_leaves_what_was_there_before(self):
        # Table: (what DESTDIR holds before, the prefix).
        cases = [
            ([], "/usr/local"),
            (["usr/share/man/man1/", "usr/share/icons/hicolor/other.png", "usr/bin/"], "/usr"),
        ]
        for before, prefix in cases:
            with self.subTest(before=before, prefix=prefix), tempfile.TemporaryDirectory() as destdir:
                for path in before:
                    full = os.path.join(destdir, path)
                    os.makedirs(full if path.endswith("/") else os.path.dirname(full), exist_ok=True)
                    if not path.endswith("/"):
                        open(full, "w", encoding="utf-8").close()
                initial = self.tree(destdir)
                self.script("install", destdir, prefix)
                installed = self.tree(destdir)
                self.assertIn(os.path.join(prefix[1:], "bin", "Tarvelia"), installed)
                self.assertIn(os.path.join(prefix[1:], "share", "man", "man1", "Tarvelia.1.gz"), installed)
                # A second install into the same place changes nothing for the uninstall.
                self.script("install", destdir, prefix)
                self.script("uninstall", destdir, prefix)
                self.assertEqual(self.tree(destdir), initial)

    def test_uninstall_of_nothing_installed_fails(self):
        with tempfile.TemporaryDirectory() as destdir:
            result = subprocess.run(["sh", os.path.join(SOURCE, "scripts", "install.sh"), "uninstall", BUILD, "/opt/x"],
                                    env={**os.environ, "DESTDIR": destdir}, capture_output=True, text=True)
            self.assertEqual(result.returncode, 1)
            self.assertIn("nothing was installed", result.stderr)


class TestSummary(unittest.TestCase):
    @staticmethod
    def junit(path, cases):
        with open(path, "w", encoding="utf-8") as out:
            out.write("<testsuite>\n")
            for name, seconds, status in cases:
                inner = "<failure message='x'/>" if status == "fail" else ""
                out.write(f'<testcase name="{name}" time="{seconds}" status="{status}">{inner}</testcase>\n')
            out.write("</testsuite>\n")

    def test_counts_the_runs_and_names_the_slowest_ten(self):
        with tempfile.TemporaryDirectory() as results:
            self.junit(os.path.join(results, "plain.xml"),
                       [(f"unit.t{n}", n, "run") for n in range(12)] + [("e2e.slow", 300.5, "fail")])
            self.junit(os.path.join(results, "sanitize.xml"), [("unit.big", 100, "run"), ("unit.off", 0, "notrun")])
            result = subprocess.run([sys.executable, os.path.join(SOURCE, "scripts", "test-summary.py"), results,
                                     "plain=2:75", "sanitize=0:5", "windows=2"], capture_output=True, text=True)
        self.assertEqual(result.returncode, 1, result.stdout)
        lines = result.stdout.splitlines()
        self.assertEqual(lines[-1], "total: 13 passed, 2 failed, 1 skipped")
        self.assertIn("    failed: e2e.slow", lines)
        slowest = lines.index("slowest 10:")
        self.assertEqual([line.split() for line in lines[slowest + 1:slowest + 4]],
                         [["300.5", "s", "plain:", "e2e.slow"], ["100.0", "s", "sanitize:", "unit.big"],
                          ["11.0", "s", "plain:", "unit.t11"]])
        self.assertEqual(len(lines) - slowest - 2, 10)


if __name__ == "__main__":
    unittest.main()
