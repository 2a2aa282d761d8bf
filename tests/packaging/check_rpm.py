#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""Builds the RPM from the same CMake project and checks its file list and
what it requires, so Fedora and openSUSE users get a package that installs."""
import os
import subprocess
import unittest

import cpack_build


def rpm_query(package, *flags):
    return subprocess.run(["rpm", "-qp", *flags, package], check=True, capture_output=True,
                          text=True).stdout.splitlines()


class RpmPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.out, cls.rpm = cpack_build.build("RPM", "*.rpm")

    @classmethod
    def tearDownClass(cls):
        cls.out.cleanup()

    def test_name_and_version(self):
        self.assertEqual(os.path.basename(self.rpm), "tarvelia-1.1.1-1.x86_64.rpm")
        [info] = rpm_query(self.rpm, "--queryformat", "%{NAME} %{VERSION} %{LICENSE}\n")
        self.assertEqual(info, "tarvelia 1.1.1 MIT")

    def test_file_list_owns_only_its_own_files(self):
        files = rpm_query(self.rpm, "-l")
        self.assertEqual(sorted(files), sorted([
            "/usr/bin/Tarvelia",
            "/usr/share/applications/example.tarvelia.Tarvelia.desktop",
            "/usr/share/doc/tarvelia",
            "/usr/share/doc/tarvelia/changelog.gz",
            "/usr/share/doc/tarvelia/copyright",
            "/usr/share/icons/hicolor/48x48/apps/example.tarvelia.Tarvelia.png",
            "/usr/share/icons/hicolor/scalable/apps/example.tarvelia.Tarvelia.svg",
            "/usr/share/man/man1/Tarvelia.1.gz",
            "/usr/share/metainfo/example.tarvelia.Tarvelia.metainfo.xml",
        ]))

    def test_requires_qt_the_fonts_and_the_opener(self):
        requires = rpm_query(self.rpm, "-R")
        for needed in ["libQt6Widgets.so.6()(64bit)", "libQt6Gui.so.6()(64bit)", "libQt6Core.so.6()(64bit)",
                       "xdg-utils", "(liberation-sans-fonts or liberation-fonts)",
                       "(liberation-serif-fonts or liberation-fonts)"]:
            self.assertIn(needed, requires)


if __name__ == "__main__":
    unittest.main()
