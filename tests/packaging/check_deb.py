#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""Makes the source release, builds the Debian packages from it as a
distribution would (the signed tarball as the .orig, with the tests),
inspects them, and starts the installed program under Xvfb to see its
window appear. Another build of the same tarball may differ in its folder,
its umask and its clock: no file of the packages names the build's folder,
and the same build packaged again later under umask 0002 gives the same
bytes (its compiled program is the same anyway: it is not compiled
twice)."""
import os
import re
import secrets
import subprocess
import sys
import tempfile
import unittest

import signing
import source_release as release

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
import desktop as d  # noqa: E402

ID = "example.tarvelia.Tarvelia"


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        cls.version = release.project_version()
        cls.debian_version = release.debian_version()
        cls.rev = release.head()
        cls.tarball = release.make_dist(os.path.join(cls.work.name, "dist"), cls.rev)
        keys = signing.Keys(os.path.join(cls.work.name, "keys"))
        # A name no file of the packages can hold by chance.
        cls.folder = f"folder-{secrets.token_hex(6)}"
        here = release.debian_source(cls.tarball, os.path.join(cls.work.name, cls.folder), keys)
        made, _ = release.debian_build(here)
        cls.made = release.set_aside(made, os.path.join(cls.work.name, "first"))
        cls.log = cls.made["build.log"]
        # What the packaging left goes; the build stays, and is packaged again.
        subprocess.run(["dh_clean"], cwd=here, check=True, capture_output=True)
        cls.made_again, _ = release.debian_build(here, "-b", "-nc", env={"DEB_BUILD_OPTIONS": "nocheck"},
                                                 umask=0o002)
        cls.deb = cls.made[f"tarvelia_{cls.debian_version}_amd64.deb"]

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def test_tarball_holds_the_committed_tree_and_is_reproducible(self):
        listing = subprocess.run(["tar", "-tJf", self.tarball], check=True, capture_output=True,
                                 text=True).stdout.split()
        tracked = subprocess.run(["git", "-C", release.SOURCE, "ls-tree", "-r", "--name-only", self.rev],
                                 check=True, capture_output=True, text=True).stdout.split()
        prefix = f"tarvelia-{self.version}/"
        self.assertEqual(sorted(p[len(prefix):] for p in listing if not p.endswith("/")),
                         sorted(tracked + ["tarvelia.spec"]))
        self.assertTrue(all(p.startswith(prefix) for p in listing))
        again = release.make_dist(os.path.join(self.work.name, "again"), self.rev)
        with open(self.tarball, "rb") as first, open(again, "rb") as second:
            self.assertEqual(first.read(), second.read(), "two make dist runs differ")

    def test_unit_tests_ran_from_the_unpacked_tree(self):
        with open(self.log, encoding="utf-8") as log:
            text = log.read()
        self.assertIn("dh_auto_test", text)
        self.assertRegex(text, r"100% tests passed, 0 tests failed out of [1-9][0-9]*")
        self.assertNotRegex(text, r"Test +#\d+: (e2e|packaging)\.")

    def test_lintian_finds_nothing_in_the_source_or_the_binary(self):
        changes = self.made[f"tarvelia_{self.debian_version}_amd64.changes"]
        # Lintian may leave its scratch databases behind: in a folder of ours.
        scratch = tempfile.mkdtemp(dir=self.work.name)
        result = subprocess.run(["lintian", "--pedantic", "--info", "--display-experimental",
                                 "--tag-display-limit", "0", changes], capture_output=True, text=True,
                                env={**os.environ, "TMPDIR": scratch})
        print(result.stdout, end="")
        tags = [line for line in result.stdout.splitlines() if line[:2] in ("E:", "W:", "I:", "P:", "X:")]
        self.assertEqual(tags, [], result.stdout)
        self.assertIn(f"tarvelia_{self.debian_version}.dsc", self.made)

    def test_source_package_is_the_signed_release_tarball_and_debian(self):
        orig = f"tarvelia_{self.version}.orig.tar.xz"
        with open(self.tarball, "rb") as released, open(self.made[orig], "rb") as source:
            self.assertEqual(released.read(), source.read())
        dsc = self.made[f"tarvelia_{self.debian_version}.dsc"]
        with open(dsc, encoding="utf-8") as text:
            fields = text.read()
        self.assertIn("Format: 3.0 (quilt)", fields)
        listed = re.findall(r"^ [0-9a-f]{64} \d+ (\S+)$", fields, re.M)
        self.assertEqual(sorted(listed), sorted([orig, f"{orig}.asc", f"tarvelia_{self.debian_version}.debian.tar.xz"]))
        # As a packager checks it: the signature against the key the source
        # package holds in debian/upstream.
        with tempfile.TemporaryDirectory() as into:
            tree = os.path.join(into, "tree")
            subprocess.run(["dpkg-source", "--require-strong-checksums", "-x", dsc, tree], check=True,
                           capture_output=True)
            keyring = os.path.join(into, "upstream.gpg")
            subprocess.run(["gpg", "--dearmor", "--output", keyring,
                            os.path.join(tree, "debian", "upstream", "signing-key.asc")], check=True)
            result = subprocess.run(["gpgv", "--keyring", keyring, self.made[f"{orig}.asc"], self.made[orig]],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn("Good signature", result.stderr)

    def test_build_log_shows_the_hardening_flags(self):
        # --debian: Debian's GCC builds position-independent code unasked,
        # so no -fPIE is to be seen in the log.
        result = subprocess.run(["blhc", "--debian", "--all", self.log], capture_output=True, text=True)
        self.assertEqual((result.returncode, result.stdout), (0, ""))

    def packages(self):
        return [f"tarvelia_{self.debian_version}_amd64.deb", f"tarvelia-dbgsym_{self.debian_version}_amd64.deb"]

    def test_packages_made_again_later_under_umask_0002_are_identical(self):
        def members(deb):
            tar = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], check=True, capture_output=True).stdout
            return subprocess.run(["tar", "-tv", "--full-time"], input=tar, check=True,
                                  capture_output=True).stdout.decode().splitlines()

        def fields(deb):
            return subprocess.run(["dpkg-deb", "-f", deb], check=True, capture_output=True, text=True).stdout

        for name in self.packages():
            with open(self.made[name], "rb") as first, open(self.made_again[name], "rb") as again:
                if first.read() != again.read():
                    # Say where: the members' names, sizes and times, or the control fields.
                    self.assertEqual(members(self.made[name]), members(self.made_again[name]), name)
                    self.assertEqual(fields(self.made[name]), fields(self.made_again[name]), name)
                    self.fail(f"{name} differs when made again")

    def test_no_file_of_the_packages_names_the_build_folder(self):
        for name in self.packages():
            with self.subTest(package=name), tempfile.TemporaryDirectory() as root:
                subprocess.run(["dpkg-deb", "-R", self.made[name], root], check=True)
                self.assertEqual(release.files_naming(root, self.folder.encode()), [])

    def test_control_fields(self):
        info = subprocess.run(["dpkg-deb", "-I", self.deb], check=True, capture_output=True,
                              text=True).stdout
        fields = dict(line.strip().split(": ", 1) for line in info.splitlines()
                      if ": " in line and not line.startswith("  new"))
        self.assertEqual(fields["Package"], "tarvelia")
        self.assertEqual(fields["Version"], f"{self.version}-1")
        self.assertEqual(fields["Section"], "utils")
        for needed in ["libqt6widgets6", "libqt6gui6", "libqt6core6", "libc6", "xdg-utils", "fonts-liberation",
                       "fonts-dejavu-core"]:
            self.assertIn(needed, fields["Depends"])
        self.assertEqual(fields["Recommends"], "qt6-wayland")

    def test_contents_under_usr(self):
        listing = subprocess.run(["dpkg-deb", "-c", self.deb], check=True, capture_output=True,
                                 text=True).stdout
        files = sorted(line.split()[-1] for line in listing.splitlines() if not line.startswith("d"))
        icons = [f"./usr/share/icons/hicolor/{size}x{size}/apps/{ID}.png"
                 for size in (16, 22, 24, 32, 48, 64, 128, 256)]
        self.assertEqual(files, sorted([
            "./usr/bin/Tarvelia",
            f"./usr/share/applications/{ID}.desktop",
            f"./usr/share/metainfo/{ID}.metainfo.xml",
            f"./usr/share/icons/hicolor/scalable/apps/{ID}.svg",
            *icons,
            "./usr/share/man/man1/Tarvelia.1.gz",
            "./usr/share/doc/tarvelia/copyright",
            "./usr/share/doc/tarvelia/changelog.Debian.gz",
            "./usr/share/lintian/overrides/tarvelia",
        ]))

    def test_copyright_and_changelog_are_the_debian_folders(self):
        with tempfile.TemporaryDirectory() as root:
            subprocess.run(["dpkg", "-x", self.deb, root], check=True)
            doc = os.path.join(root, "usr", "share", "doc", "tarvelia")
            with open(os.path.join(doc, "copyright"), "rb") as shipped, \
                    open(os.path.join(release.SOURCE, "debian", "copyright"), "rb") as source:
                self.assertEqual(shipped.read(), source.read())
            changelog = subprocess.run(["zcat", os.path.join(doc, "changelog.Debian.gz")], check=True,
                                       capture_output=True).stdout
            with open(os.path.join(release.SOURCE, "debian", "changelog"), "rb") as source:
                self.assertEqual(changelog, source.read())

    def test_installed_binary_is_hardened_and_has_no_runpath(self):
        with tempfile.TemporaryDirectory() as root:
            subprocess.run(["dpkg", "-x", self.deb, root], check=True)
            dynamic = subprocess.run(["readelf", "-d", os.path.join(root, "usr", "bin", "Tarvelia")],
                                     check=True, capture_output=True, text=True).stdout
        self.assertNotIn("RUNPATH", dynamic)
        self.assertNotIn("RPATH", dynamic)
        self.assertRegex(dynamic, r"FLAGS_1.*NOW.*PIE|FLAGS_1.*PIE.*NOW")
        # The libraries in the order the release build names them, those Qt
        # looks up most first.
        needed = re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", dynamic)
        self.assertEqual([name.split(".so.")[0] for name in needed[:11]],
                         ["libstdc++", "libm", "libc", "libQt6Widgets", "libQt6Gui", "libQt6Core", "libdbus-1",
                          "libicui18n", "libicuuc", "libxcb", "libX11"])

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
