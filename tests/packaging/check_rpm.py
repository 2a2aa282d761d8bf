#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""Builds the RPM from the same CMake project and checks its file list,
what it requires, its texts (the Debian package's), rpmlint's word on it,
and that it builds again to the same bytes."""
import os
import re
import subprocess
import unittest

import cpack_build
import source_release as release

SOURCE = release.SOURCE
ID = "example.tarvelia.Tarvelia"


def rpm_query(package, *flags):
    return subprocess.run(["rpm", "-qp", *flags, package], check=True, capture_output=True,
                          text=True).stdout.splitlines()


def debian_description():
    with open(os.path.join(SOURCE, "debian", "control"), encoding="utf-8") as control:
        text = control.read()
    body = re.search(r"^Description: [^\n]*\n((?: [^\n]*\n?)*)", text, re.M).group(1)
    return "\n".join("" if line == " ." else line[1:] for line in body.rstrip("\n").split("\n"))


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
        icons = [f"/usr/share/icons/hicolor/{size}x{size}/apps/{ID}.png" for size in (16, 22, 24, 32, 48, 64, 128, 256)]
        self.assertEqual(sorted(files), sorted([
            "/usr/bin/Tarvelia",
            f"/usr/share/applications/{ID}.desktop",
            *icons,
            f"/usr/share/icons/hicolor/scalable/apps/{ID}.svg",
            "/usr/share/licenses/tarvelia",
            "/usr/share/licenses/tarvelia/LICENSE",
            "/usr/share/man/man1/Tarvelia.1.gz",
            f"/usr/share/metainfo/{ID}.metainfo.xml",
        ]))

    def test_licence_is_marked_as_such(self):
        self.assertEqual(rpm_query(self.rpm, "--licensefiles"), ["/usr/share/licenses/tarvelia/LICENSE"])
        self.assertEqual(rpm_query(self.rpm, "--docfiles"), ["/usr/share/man/man1/Tarvelia.1.gz"])

    def test_requires_qt_the_fonts_and_the_opener(self):
        requires = rpm_query(self.rpm, "-R")
        for needed in ["libQt6Widgets.so.6()(64bit)", "libQt6Gui.so.6()(64bit)", "libQt6Core.so.6()(64bit)",
                       "xdg-utils", "(liberation-sans-fonts or liberation-fonts)",
                       "(liberation-serif-fonts or liberation-fonts)"]:
            self.assertIn(needed, requires)

    def test_description_and_packager_are_the_debian_packages(self):
        [description] = ["\n".join(rpm_query(self.rpm, "--queryformat", "%{DESCRIPTION}"))]
        self.assertEqual(description, debian_description())
        self.assertEqual(rpm_query(self.rpm, "--queryformat", "%{PACKAGER}\n"),
                         ["The Tarvelia developers <hello@tarvelia.example>"])

    def test_changelog_is_the_debian_changelog(self):
        entries = release.changelog_entries()
        names = rpm_query(self.rpm, "--queryformat", "[%{CHANGELOGNAME}\n]")
        texts = "\n".join(rpm_query(self.rpm, "--queryformat", "[%{CHANGELOGTEXT}\n\x1e\n]")).split("\n\x1e\n")
        self.assertEqual(len(names), len(entries))
        for name, text, (version, _, notes) in zip(names, texts, entries):
            self.assertTrue(name.endswith(f" - {version if '-' in version else version + '-1'}"), name)
            self.assertEqual([line[2:] for line in text.strip("\n\x1e").split("\n")], notes)

    def test_rpmlint_finds_nothing(self):
        result = subprocess.run(["rpmlint", "--config", os.path.join(SOURCE, "packaging", "rpmlint.toml"), self.rpm],
                                capture_output=True, text=True)
        print(result.stdout, end="")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn("0 errors, 0 warnings", result.stdout)

    def test_builds_again_to_the_same_bytes(self):
        out, again = cpack_build.build("RPM", "*.rpm")
        with out, open(self.rpm, "rb") as first, open(again, "rb") as second:
            self.assertEqual(first.read(), second.read())

    def test_times_are_the_changelogs_or_source_date_epoch(self):
        [(_, newest, _), *_] = release.changelog_entries()
        # RPM's changelog keeps the day: the newest entry's day at midnight UTC.
        expected = newest - newest % 86400
        out, chosen = cpack_build.build("RPM", "*.rpm", env={"SOURCE_DATE_EPOCH": "1700000000"})
        with out:
            for package, when in [(self.rpm, expected), (chosen, 1700000000)]:
                [buildtime] = rpm_query(package, "--queryformat", "%{BUILDTIME}\n")
                self.assertEqual(int(buildtime), when)
                mtimes = rpm_query(package, "--queryformat", "[%{FILEMTIMES}\n]")
                self.assertTrue(all(int(m) <= when for m in mtimes), mtimes)


if __name__ == "__main__":
    unittest.main()
