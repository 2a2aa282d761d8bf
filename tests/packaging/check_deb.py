#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""Builds the Debian package, inspects it, unpacks it into a throwaway root
and starts the installed program under Xvfb to see its window appear."""
import os
import subprocess
import sys
import tempfile
import unittest

import cpack_build

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
import desktop as d  # noqa: E402


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.out, cls.deb = cpack_build.build("DEB", "*.deb")

    def test_lintian_finds_no_error_or_warning(self):
        result = subprocess.run(["lintian", "--tag-display-limit", "0", self.deb], capture_output=True, text=True)
        tags = [line for line in result.stdout.splitlines() if line[:2] in ("E:", "W:")]
        self.assertEqual(tags, [], result.stdout)

    @classmethod
    def tearDownClass(cls):
        cls.out.cleanup()

    def test_control_fields(self):
        info = subprocess.run(["dpkg-deb", "-I", self.deb], check=True, capture_output=True,
                              text=True).stdout
        fields = dict(line.strip().split(": ", 1) for line in info.splitlines()
                      if ": " in line and not line.startswith("  new"))
        self.assertEqual(fields["Package"], "tarvelia")
        self.assertEqual(fields["Version"], "1.1.1")
        self.assertEqual(fields["Section"], "utils")
        for needed in ["libqt6widgets6", "libqt6gui6", "libqt6core6", "xdg-utils", "fonts-liberation",
                       "fonts-dejavu-core"]:
            self.assertIn(needed, fields["Depends"])
        self.assertEqual(fields["Recommends"], "qt6-wayland")

    def test_contents_under_usr(self):
        listing = subprocess.run(["dpkg-deb", "-c", self.deb], check=True, capture_output=True,
                                 text=True).stdout
        paths = [line.split()[-1] for line in listing.splitlines()]
        for path in ["./usr/bin/Tarvelia",
                     "./usr/share/applications/example.tarvelia.Tarvelia.desktop",
                     "./usr/share/metainfo/example.tarvelia.Tarvelia.metainfo.xml",
                     "./usr/share/icons/hicolor/scalable/apps/example.tarvelia.Tarvelia.svg",
                     "./usr/share/icons/hicolor/48x48/apps/example.tarvelia.Tarvelia.png",
                     "./usr/share/man/man1/Tarvelia.1.gz",
                     "./usr/share/doc/tarvelia/copyright",
                     "./usr/share/doc/tarvelia/changelog.gz"]:
            self.assertIn(path, paths)
        self.assertTrue(all(p.startswith("./usr") or p == "./" for p in paths), paths)

    def test_installed_binary_is_hardened_and_has_no_runpath(self):
        with tempfile.TemporaryDirectory() as root:
            subprocess.run(["dpkg", "-x", self.deb, root], check=True)
            dynamic = subprocess.run(["readelf", "-d", os.path.join(root, "usr", "bin", "Tarvelia")],
                                     check=True, capture_output=True, text=True).stdout
        self.assertNotIn("RUNPATH", dynamic)
        self.assertNotIn("RPATH", dynamic)
        self.assertRegex(dynamic, r"FLAGS_1.*NOW.*PIE|FLAGS_1.*PIE.*NOW")

    def test_installed_program_opens_its_window(self):
        with tempfile.TemporaryDirectory() as root:
            subprocess.run(["dpkg", "-x", self.deb, root], check=True)
            desk = d.Desktop().start()
            try:
                process = desk.launch(os.path.join(root, "usr", "bin", "Tarvelia"))
                d.wait_for(lambda: d.window_by_name("Календарь", process.pid), what="the window")
            finally:
                desk.stop()


if __name__ == "__main__":
    unittest.main()
