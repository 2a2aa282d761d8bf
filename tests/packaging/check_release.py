#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""What pins a release: `make dist`'s checksum verifies the tarball, and a
version bump (CMakeLists.txt and a changelog entry) is followed by every
file that states the version, in a scratch copy of the tree configured
afresh."""
import os
import re
import shutil
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

import source_release as release

SOURCE = release.SOURCE
ID = "example.tarvelia.Tarvelia"
NEW = "2.3.4"
ENTRY = f"""tarvelia ({NEW}-1) unstable; urgency=medium

  * A note for users.

 -- The Tarvelia developers <hello@tarvelia.example>  Sat, 02 Jan 2027 09:00:00 +0000

"""


def version_forms(version):
    """The ways a file states `version`: as written, as the Windows
    version record's numbers (1.1.0.1, 1,1,0,1) and its text (1.01.0001)."""
    major, minor, patch = version.split(".")
    return [version, f"{major}.{minor}.0.{patch}", f"{major},{minor},0,{patch}",
            f"{major}.{int(minor):02d}.{int(patch):04d}"]


def edit(path, change):
    with open(path, encoding="utf-8") as text:
        before = text.read()
    after = change(before)
    assert after != before, f"{path}: the bump changed nothing"
    with open(path, "w", encoding="utf-8") as text:
        text.write(after)


def bump(tree):
    """A release's edits, in `tree`."""
    edit(os.path.join(tree, "CMakeLists.txt"),
         lambda text: re.sub(r"(?m)^    VERSION [0-9.]+$", f"    VERSION {NEW}", text))
    edit(os.path.join(tree, "debian", "changelog"), lambda text: ENTRY + text)


def configure(tree):
    return subprocess.run(["cmake", "-S", tree, "-B", os.path.join(tree, "build"), "-G", "Ninja",
                           "-DTARVELIA_BUILD_TESTS=OFF", "--log-level=WARNING"],
                          capture_output=True, text=True, env=release.clean_environment())


class Checksum(unittest.TestCase):
    def test_dist_writes_a_checksum_beside_the_tarball_that_verifies_it(self):
        with tempfile.TemporaryDirectory() as into:
            tarball = release.make_dist(into, release.head())
            name = os.path.basename(tarball)
            with open(f"{tarball}.sha256", encoding="utf-8") as line:
                self.assertRegex(line.read(), rf"^[0-9a-f]{{64}}  {re.escape(name)}\n$")
            check = ["sha256sum", "--check", f"{name}.sha256"]
            self.assertEqual(subprocess.run(check, cwd=into, capture_output=True).returncode, 0)
            with open(tarball, "ab") as changed:
                changed.write(b"\0")
            self.assertNotEqual(subprocess.run(check, cwd=into, capture_output=True).returncode, 0)


class VersionBump(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        cls.old = release.project_version()
        tarball = release.make_dist(os.path.join(cls.work.name, "dist"), release.head())
        cls.tree = release.unpack(tarball, os.path.join(cls.work.name, "bumped"))
        bump(cls.tree)
        result = configure(cls.tree)
        assert result.returncode == 0, result.stdout + result.stderr
        cls.build = os.path.join(cls.tree, "build")

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def read(self, *path):
        with open(os.path.join(self.build, *path), encoding="utf-8") as text:
            return text.read()

    def test_each_generated_file_states_the_new_version(self):
        version, numbers, commas, record = version_forms(NEW)
        cases = [
            (("packaging", "Tarvelia.1"), f'"January 2027" "Tarvelia {version}"'),
            (("packaging", "Tarvelia.rc"), f"FILEVERSION {commas}"),
            (("packaging", "Tarvelia.rc"), f'"FileVersion", "{record}"'),
            (("packaging", "tarvelia.spec"), f"\nVersion:        {version}\n"),
            (("packaging", "tarvelia.spec"), f"- {version}-1\n- A note for users.\n"),
            (("generated", "core", "AppInfo.h"), "kVersionRevision = 4;"),
        ]
        for path, expected in cases:
            with self.subTest(path=path, expected=expected):
                self.assertIn(expected, self.read(*path))
        releases = ElementTree.fromstring(self.read("packaging", f"{ID}.metainfo.xml")).findall("./releases/release")
        self.assertEqual([r.get("version") for r in releases][:2], [NEW, self.old])

    def test_no_file_of_the_tree_states_the_old_version(self):
        # Tests pin what a user reads (the About window, the version record)
        # and fail until they follow.
        stale = []
        forms = version_forms(self.old)
        for folder, folders, files in os.walk(self.tree):
            relative = os.path.relpath(folder, self.tree)
            if relative in ("build", "tests") or relative.startswith(("build/", "tests/")):
                folders[:] = []
                continue
            for name in files:
                path = os.path.normpath(os.path.join(relative, name))
                # The changelog keeps its history; the tarball's RPM recipe
                # is written by `make dist` from its template.
                if path in (os.path.join("debian", "changelog"), "tarvelia.spec"):
                    continue
                try:
                    with open(os.path.join(folder, name), encoding="utf-8") as text:
                        lines = text.read().split("\n%changelog\n")[0].splitlines()
                except UnicodeDecodeError:
                    continue
                for number, line in enumerate(lines, 1):
                    # A comment's example is no statement of the version.
                    if re.match(r"\s*(#|;|//|\.\\\")", line):
                        continue
                    if any(re.search(rf"(?<![0-9.,]){re.escape(form)}(?![0-9])", line) for form in forms):
                        stale.append(f"{path}:{number}: {line.strip()}")
        self.assertEqual(stale, [])

    def test_a_bump_without_its_changelog_entry_fails_to_configure(self):
        with tempfile.TemporaryDirectory() as scratch:
            tree = os.path.join(scratch, "tree")
            shutil.copytree(self.tree, tree, ignore=shutil.ignore_patterns("build"))
            edit(os.path.join(tree, "debian", "changelog"), lambda text: text.replace(ENTRY, ""))
            result = configure(tree)
            self.assertNotEqual(result.returncode, 0)
            self.assertIn(f"the newest entry is {self.old}, the project {NEW}", " ".join(result.stderr.split()))


if __name__ == "__main__":
    unittest.main()
