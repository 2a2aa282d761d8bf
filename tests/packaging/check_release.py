#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""What pins a release: `make dist`'s checksum verifies the tarball; a
version bump (CMakeLists.txt and a changelog entry) is followed by every
file that states the version, in a scratch copy of the tree configured
afresh; and `make release` in a scratch clone refuses what would make a
wrong release, and otherwise makes one whose every artefact names the new
version, signed with a throwaway key and certificate."""
import os
import re
import shutil
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

import signing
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
    version record's numbers (2.3.0.4, 2,3,0,4) and its text (2.03.0004)."""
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


def stale_lines(tree, old, skip=()):
    """The lines of the files below `tree` (but the folders and files named
    in `skip`) that state version `old` in any of its forms. The changelogs
    keep their history, and a comment's example is no statement of it."""
    stale = []
    forms = version_forms(old)
    for folder, folders, files in os.walk(tree):
        relative = os.path.normpath(os.path.relpath(folder, tree))
        folders[:] = [name for name in folders if os.path.normpath(os.path.join(relative, name)) not in skip]
        for name in files:
            path = os.path.normpath(os.path.join(relative, name))
            if path in skip or path == os.path.join("debian", "changelog"):
                continue
            try:
                with open(os.path.join(folder, name), encoding="utf-8") as text:
                    lines = text.read().split("\n%changelog\n")[0].splitlines()
            except UnicodeDecodeError:
                continue
            for number, line in enumerate(lines, 1):
                if re.match(r"\s*(#|;|//|\.\\\")", line):
                    continue
                if any(re.search(rf"(?<![0-9.,]){re.escape(form)}(?![0-9])", line) for form in forms):
                    stale.append(f"{path}:{number}: {line.strip()}")
    return stale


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
        self.assertEqual(stale_lines(self.tree, self.old, skip=("build", "tests", "tarvelia.spec")), [])

    def test_a_bump_without_its_changelog_entry_fails_to_configure(self):
        with tempfile.TemporaryDirectory() as scratch:
            tree = os.path.join(scratch, "tree")
            shutil.copytree(self.tree, tree, ignore=shutil.ignore_patterns("build"))
            edit(os.path.join(tree, "debian", "changelog"), lambda text: text.replace(ENTRY, ""))
            result = configure(tree)
            self.assertNotEqual(result.returncode, 0)
            self.assertIn(f"the newest entry is {self.old}, the project {NEW}", " ".join(result.stderr.split()))


NOTES = """- Notes for users, written once: this one is long enough to be wrapped
  as Debian's tools wrap a changelog's lines, at seventy-two columns.
* A second note.
"""
RELEASED = "9.8.7"


def scratch_clone(into):
    """The commit under test, cloned into `into`, as a releaser has it."""
    subprocess.run(["git", "clone", "--quiet", "--no-checkout", SOURCE, into], check=True)
    subprocess.run(["git", "-C", into, "checkout", "--quiet", "-B", "main", release.head()], check=True)
    return into


def releaser(keys, **settings):
    """The environment a releaser runs `make release` in."""
    who = {"DEBFULLNAME": signing.NAME, "DEBEMAIL": signing.EMAIL,
           "GIT_AUTHOR_NAME": signing.NAME, "GIT_AUTHOR_EMAIL": signing.EMAIL,
           "GIT_COMMITTER_NAME": signing.NAME, "GIT_COMMITTER_EMAIL": signing.EMAIL}
    return release.clean_environment(**{**who, **keys.environment(), **settings})


def make_release(clone, env, version=RELEASED, notes=None):
    notes_file = os.path.join(clone, "..", "notes.txt")
    with open(notes_file, "w", encoding="utf-8") as out:
        out.write(NOTES if notes is None else notes)
    return subprocess.run(["make", "-C", clone, "release", f"VERSION={version}", f"NOTES={notes_file}"],
                          env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)


class ReleaseRefuses(unittest.TestCase):
    """Before anything changes, the release stops at what would make a wrong
    one, and says why; the clone is left as it was."""

    def test_refusals(self):
        with tempfile.TemporaryDirectory() as work:
            keys = signing.Keys(os.path.join(work, "keys"))
            clone = scratch_clone(os.path.join(work, "clone"))
            head = subprocess.run(["git", "-C", clone, "rev-parse", "HEAD"], check=True, capture_output=True,
                                  text=True).stdout
            unreleased = os.path.join(clone, "debian", "changelog")

            def dch_style_entry():
                with open(unreleased, encoding="utf-8") as text:
                    old = text.read()
                with open(unreleased, "w", encoding="utf-8") as text:
                    text.write(ENTRY.replace(" unstable;", " UNRELEASED;") + old)
                subprocess.run(["git", "-C", clone, "commit", "--quiet", "-am", "Draft"], check=True,
                               env=releaser(keys))

            cases = [
                ("no name", {"DEBFULLNAME": ""}, RELEASED, None, None, "DEBFULLNAME is not set"),
                ("no address", {"DEBEMAIL": "root"}, RELEASED, None, None, "DEBEMAIL is not set"),
                ("not newer", {}, "1.0.9", None, None, "is not newer than"),
                ("no notes", {}, RELEASED, "", None, "holds no notes"),
                ("no key", {"TARVELIA_GPG_KEY": ""}, RELEASED, None, None, "TARVELIA_GPG_KEY is not set"),
                ("no certificate", {"TARVELIA_AUTHENTICODE_KEY": ""}, RELEASED, None, None,
                 "TARVELIA_AUTHENTICODE_CERT and TARVELIA_AUTHENTICODE_KEY"),
                ("UNRELEASED", {}, RELEASED, None, dch_style_entry, "is UNRELEASED"),
            ]
            for what, settings, version, notes, prepare, said in cases:
                with self.subTest(what):
                    if prepare:
                        prepare()
                    before = subprocess.run(["git", "-C", clone, "rev-parse", "HEAD"], check=True,
                                            capture_output=True, text=True).stdout
                    result = make_release(clone, releaser(keys, **settings), version, notes)
                    self.assertNotEqual(result.returncode, 0, result.stdout)
                    self.assertIn(said, result.stdout)
                    status = subprocess.run(["git", "-C", clone, "status", "--porcelain"], check=True,
                                            capture_output=True, text=True).stdout
                    self.assertEqual(status, "")
                    self.assertEqual(subprocess.run(["git", "-C", clone, "rev-parse", "HEAD"], check=True,
                                                    capture_output=True, text=True).stdout, before)
                    self.assertEqual(subprocess.run(["git", "-C", clone, "tag"], check=True,
                                                    capture_output=True, text=True).stdout, "")
            self.assertNotEqual(head, "")


class ReleaseInAScratchClone(unittest.TestCase):
    """`make release VERSION=9.8.7 NOTES=...` as CONTRIBUTING says, from the
    commit under test, with a throwaway key and certificate. The Windows
    pair is left out here (TARVELIA_RELEASE_WITHOUT=windows: it builds Qt's
    programs for minutes); the packages' own tests are skipped (nocheck):
    their tests run them."""

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        cls.old = release.project_version()
        cls.keys = signing.Keys(os.path.join(cls.work.name, "keys"))
        cls.clone = scratch_clone(os.path.join(cls.work.name, "clone"))
        cls.result = make_release(cls.clone, releaser(cls.keys, DEB_BUILD_OPTIONS="nocheck",
                                                      TARVELIA_RELEASE_WITHOUT="windows"))
        print(cls.result.stdout)
        cls.out = os.path.join(cls.clone, "build", "release")

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def git(self, *args):
        return subprocess.run(["git", "-C", self.clone, *args], check=True, capture_output=True,
                              text=True, env=releaser(self.keys))

    def test_every_artefact_names_the_new_version_and_none_the_old(self):
        self.assertEqual(self.result.returncode, 0, self.result.stdout[-6000:])
        new = RELEASED
        self.assertEqual(sorted(os.listdir(self.out)), sorted([
            f"tarvelia-{new}.tar.xz", f"tarvelia-{new}.tar.xz.asc",
            f"tarvelia_{new}-1_amd64.deb", f"tarvelia_{new}-1.dsc", f"tarvelia_{new}-1.debian.tar.xz",
            f"tarvelia-{new}-1.x86_64.rpm", "SHA256SUMS", "SHA256SUMS.asc"]))
        self.assertEqual(subprocess.run(["sha256sum", "--check", "--quiet", "SHA256SUMS"], cwd=self.out).returncode, 0)
        deb = subprocess.run(["dpkg-deb", "--field", os.path.join(self.out, f"tarvelia_{new}-1_amd64.deb"),
                              "Version"], check=True, capture_output=True, text=True).stdout.strip()
        rpm = subprocess.run(["rpm", "-qp", "--queryformat", "%{VERSION}-%{RELEASE}",
                              os.path.join(self.out, f"tarvelia-{new}-1.x86_64.rpm")],
                             check=True, capture_output=True, text=True).stdout
        self.assertEqual((deb, rpm), (f"{new}-1", f"{new}-1"))
        tree = release.unpack(os.path.join(self.out, f"tarvelia-{new}.tar.xz"), os.path.join(self.work.name, "t"))
        self.assertEqual(os.path.basename(tree), f"tarvelia-{new}")
        # The tests of the released tree pin the new version too.
        self.assertEqual(stale_lines(tree, self.old, skip=("tests/fuzz/corpus", "tests/platform/store/fixtures")), [])

    def test_changelog_entry_is_the_notes_signed_by_the_releaser(self):
        changelog = os.path.join(self.clone, "debian", "changelog")

        def field(name):
            return subprocess.run(["dpkg-parsechangelog", "--file", changelog, "--show-field", name], check=True,
                                  capture_output=True, text=True).stdout.strip()

        self.assertEqual(field("Version"), f"{RELEASED}-1")
        self.assertEqual(field("Distribution"), "unstable")
        self.assertEqual(field("Maintainer"), f"{signing.NAME} <{signing.EMAIL}>")
        with open(changelog, encoding="utf-8") as text:
            entry = text.read().split("\n -- ")[0]
        self.assertTrue(all(len(line) <= 80 for line in entry.splitlines()), entry)
        notes = " ".join(entry.split("\n", 2)[2].split())
        self.assertEqual(notes, "* Notes for users, written once: this one is long enough to be wrapped as Debian's "
                         "tools wrap a changelog's lines, at seventy-two columns. * A second note.")
        with open(os.path.join(self.clone, "debian", "upstream", "signing-key.asc"), encoding="utf-8") as key:
            self.assertEqual(key.read(), self.keys.public_key())

    def test_commit_and_signed_tag(self):
        self.assertEqual(self.git("log", "-1", "--format=%s", f"v{RELEASED}").stdout.strip(), f"Release {RELEASED}")
        self.assertEqual(self.git("cat-file", "-t", f"v{RELEASED}").stdout.strip(), "tag")
        verified = self.git("tag", "-v", f"v{RELEASED}")
        self.assertIn("Good signature", verified.stderr)
        self.assertEqual(self.git("status", "--porcelain").stdout, "")

    def test_dist_names_the_tarball_by_the_version_of_the_commit_it_packs(self):
        # The clone's tree states the new version; the commit before the
        # release, the old one.
        into = os.path.join(self.work.name, "before")
        made = subprocess.run(["make", "-s", "-C", self.clone, "dist", f"DIST_DIR={into}", "REV=HEAD~1"],
                              check=True, capture_output=True, text=True, env=release.clean_environment())
        tarball = made.stdout.splitlines()[-1]
        self.assertEqual(os.path.basename(tarball), f"tarvelia-{self.old}.tar.xz")
        recipe = subprocess.run(["tar", "-xJOf", tarball, f"tarvelia-{self.old}/tarvelia.spec"], check=True,
                                capture_output=True, text=True).stdout
        self.assertRegex(recipe, rf"(?m)^Version: +{re.escape(self.old)}$")

    def test_signatures_verify_with_the_releasers_key(self):
        for name in (f"tarvelia-{RELEASED}.tar.xz", "SHA256SUMS"):
            with self.subTest(name=name):
                path = os.path.join(self.out, name)
                verified = subprocess.run(["gpg", "--homedir", self.keys.gnupg, "--batch", "--verify", f"{path}.asc",
                                           path], capture_output=True, text=True)
                self.assertEqual(verified.returncode, 0, verified.stderr)
                self.assertIn(f'Good signature from "{signing.NAME} <{signing.EMAIL}>"', verified.stderr)
        # A changed byte is caught.
        changed = os.path.join(self.work.name, "SHA256SUMS")
        with open(os.path.join(self.out, "SHA256SUMS"), "rb") as sums, open(changed, "wb") as copy:
            copy.write(sums.read().replace(b"tarvelia", b"tarvelja", 1))
        self.assertNotEqual(subprocess.run(["gpg", "--homedir", self.keys.gnupg, "--batch", "--verify",
                                            os.path.join(self.out, "SHA256SUMS.asc"), changed],
                                           capture_output=True).returncode, 0)


if __name__ == "__main__":
    unittest.main()
