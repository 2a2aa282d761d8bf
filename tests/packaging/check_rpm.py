#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""Builds the RPM as a packager does, from the release tarball with the
RPM recipe at its top (rpmbuild -ts and -tb, scripts/build-rpm.sh), with
Fedora's compiler flags and the offscreen tests. Checks the file list, what
it requires, its texts (the Debian package's), its debuginfo and rpmlint's
word. Another build of the same tarball may differ in its folder, its umask
and its clock: no file of the binary packages names the build's folder, and
the same build packaged again later under umask 0002 (`--noprep
--nocheck`: its compiled program is the same anyway) gives the same
bytes."""
import glob
import os
import re
import secrets
import subprocess
import tempfile
import unittest

import source_release as release

SOURCE = release.SOURCE
ID = "example.tarvelia.Tarvelia"
# Fedora's flags in the parts that matter here: its own fortify level,
# which the project's must not redefine.
FEDORA_FLAGS = ("-O2 -g -Wp,-D_FORTIFY_SOURCE=3 -Wp,-D_GLIBCXX_ASSERTIONS -fstack-protector-strong "
                "-fstack-clash-protection -fcf-protection")


def rpm_query(package, *flags):
    return subprocess.run(["rpm", "-qp", *flags, package], check=True, capture_output=True,
                          text=True).stdout.splitlines()


def debian_description():
    with open(os.path.join(SOURCE, "debian", "control"), encoding="utf-8") as control:
        text = control.read()
    body = re.search(r"^Description: [^\n]*\n((?: [^\n]*\n?)*)", text, re.M).group(1)
    return "\n".join("" if line == " ." else line[1:] for line in body.rstrip("\n").split("\n"))


def rpm_build(tarball, topdir, *options, umask=0o022):
    """scripts/build-rpm.sh into `topdir`: {file name: path} of what it
    wrote, and the log."""
    jobs = min(len(os.sched_getaffinity(0)), 4)
    os.makedirs(topdir, exist_ok=True)
    result = subprocess.run(["sh", os.path.join(SOURCE, "scripts", "build-rpm.sh"), tarball, topdir,
                             "--define", f"optflags {FEDORA_FLAGS}", *options],
                            env=release.clean_environment(RPM_BUILD_NCPUS=str(jobs)),
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                            preexec_fn=lambda: os.umask(umask))
    if result.returncode != 0:
        raise AssertionError(f"rpmbuild failed:\n{result.stdout[-6000:]}")
    made = glob.glob(os.path.join(topdir, "RPMS", "*", "*.rpm")) + glob.glob(os.path.join(topdir, "SRPMS", "*.rpm"))
    return {os.path.basename(path): path for path in made}, result.stdout


class RpmPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        cls.version = release.project_version()
        cls.tarball = release.make_dist(os.path.join(cls.work.name, "dist"), release.head())
        # A name no file of the packages can hold by chance.
        cls.folder = f"folder-{secrets.token_hex(6)}"
        cls.topdir = os.path.join(cls.work.name, cls.folder)
        # --noclean: the build stays, to be packaged again.
        made, cls.log = rpm_build(cls.tarball, cls.topdir, "--noclean")
        cls.made = release.set_aside(made, os.path.join(cls.work.name, "first"))
        # Where the build script put the recipe for rpmbuild.
        cls.recipes = os.path.join(cls.topdir, "recipe")
        cls.made_again, _ = rpm_build(cls.tarball, cls.topdir, "--noprep", "--nocheck", umask=0o002)
        cls.rpm = cls.made[f"tarvelia-{cls.version}-1.x86_64.rpm"]

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def test_name_version_and_licences(self):
        [info] = rpm_query(self.rpm, "--queryformat", "%{NAME} %{VERSION} %{RELEASE} %{LICENSE}\n")
        self.assertEqual(info, f"tarvelia {self.version} 1 MIT AND CC0-1.0")
        self.assertEqual(sorted(self.made), sorted([
            f"tarvelia-{self.version}-1.x86_64.rpm", f"tarvelia-debuginfo-{self.version}-1.x86_64.rpm",
            f"tarvelia-{self.version}-1.src.rpm"]))
        self.assertEqual(sorted(rpm_query(self.made[f"tarvelia-{self.version}-1.src.rpm"], "-l")),
                         sorted([os.path.basename(self.tarball), *os.listdir(self.recipes)]))

    def test_file_list_owns_only_its_own_files(self):
        files = [f for f in rpm_query(self.rpm, "-l") if not f.startswith("/usr/lib/.build-id")]
        licences = f"/usr/share/licenses/tarvelia-{self.version}"
        if not any(f.startswith(licences) for f in files):
            licences = "/usr/share/licenses/tarvelia"  # rpm as Fedora configures it
        icons = [f"/usr/share/icons/hicolor/{size}x{size}/apps/{ID}.png" for size in (16, 22, 24, 32, 48, 64, 128, 256)]
        self.assertEqual(sorted(files), sorted([
            "/usr/bin/Tarvelia",
            f"/usr/share/applications/{ID}.desktop",
            *icons,
            f"/usr/share/icons/hicolor/scalable/apps/{ID}.svg",
            licences, f"{licences}/LICENSE", f"{licences}/CC0-1.0.txt",
            "/usr/share/man/man1/Tarvelia.1.gz",
            f"/usr/share/metainfo/{ID}.metainfo.xml",
        ]))
        self.assertEqual(sorted(rpm_query(self.rpm, "--licensefiles")),
                         [f"{licences}/CC0-1.0.txt", f"{licences}/LICENSE"])

    def test_requires_qt_the_fonts_and_the_opener(self):
        requires = rpm_query(self.rpm, "-R")
        for needed in ["libQt6Widgets.so.6()(64bit)", "libQt6Gui.so.6()(64bit)", "libQt6Core.so.6()(64bit)",
                       "xdg-utils", "(liberation-sans-fonts or liberation-fonts)",
                       "(liberation-serif-fonts or liberation-fonts)"]:
            self.assertIn(needed, requires)

    def test_description_is_the_debian_packages(self):
        [description] = ["\n".join(rpm_query(self.rpm, "--queryformat", "%{DESCRIPTION}"))]
        self.assertEqual(description, debian_description())

    def test_changelog_is_the_debian_changelog(self):
        entries = release.changelog_entries()
        names = rpm_query(self.rpm, "--queryformat", "[%{CHANGELOGNAME}\n]")
        texts = "\n".join(rpm_query(self.rpm, "--queryformat", "[%{CHANGELOGTEXT}\n\x1e\n]")).split("\n\x1e\n")
        self.assertEqual(len(names), len(entries))
        for name, text, (version, _, notes) in zip(names, texts, entries):
            self.assertTrue(name.endswith(f" - {version if '-' in version else version + '-1'}"), name)
            self.assertEqual([line[2:] for line in text.strip("\n\x1e").split("\n")], notes)

    def test_check_ran_the_offscreen_tests_and_the_validators(self):
        self.assertIn(f"desktop-file-validate {self.topdir}", self.log)
        self.assertRegex(self.log, r"\+ appstream-util validate-relax --nonet \S+\.metainfo\.xml\n[^\n]*OK")
        self.assertRegex(self.log, r"100% tests passed, 0 tests failed out of [1-9][0-9]*")
        self.assertNotRegex(self.log, r"Test +#\d+: (e2e|packaging)\.")

    def test_distribution_flags_are_composed_with_the_projects(self):
        # Fedora's fortify level reaches every compile, and ours no longer
        # redefines it.
        compiles = [line for line in self.log.splitlines()
                    if "/usr/bin/c++ " in line and " -c " in line and " -dM -E " not in line]
        self.assertTrue(compiles)
        self.assertTrue(all("-D_FORTIFY_SOURCE=3" in line for line in compiles))
        self.assertFalse(any("-D_FORTIFY_SOURCE=2" in line for line in compiles))
        self.assertNotIn("redefined", self.log)

    def test_debuginfo_holds_the_programs_symbols_and_sources(self):
        debuginfo = self.made[f"tarvelia-debuginfo-{self.version}-1.x86_64.rpm"]
        files = rpm_query(debuginfo, "-l")
        self.assertIn(f"/usr/lib/debug/usr/bin/Tarvelia-{self.version}-1.x86_64.debug", files)
        self.assertIn(f"/usr/src/debug/tarvelia-{self.version}-1.x86_64/app/main.cpp", files)
        # The installed program is stripped and points at its debug file.
        with tempfile.TemporaryDirectory() as root:
            cpio = subprocess.run(["rpm2cpio", self.rpm], check=True, capture_output=True).stdout
            subprocess.run(["cpio", "-idm", "--quiet"], input=cpio, cwd=root, check=True)
            sections = subprocess.run(["readelf", "-S", os.path.join(root, "usr", "bin", "Tarvelia")],
                                      check=True, capture_output=True, text=True).stdout
        self.assertIn(".gnu_debuglink", sections)
        self.assertNotIn(".debug_info", sections)

    def test_rpmlint_finds_nothing(self):
        [recipe_file] = glob.glob(os.path.join(self.recipes, "*"))
        # rpmlint runs readelf in en_US.UTF-8: made here where the system has
        # no such locale (as the Wine tests make it).
        locales = subprocess.run(["sh", os.path.join(SOURCE, "tests", "win32", "wine.sh"), "locale", "-"],
                                 env={**os.environ, "TARVELIA_CODE_PAGE": "1252"}, check=True, capture_output=True,
                                 text=True).stdout.strip()
        result = subprocess.run(["rpmlint", "--config", os.path.join(SOURCE, "packaging", "rpmlint.toml"), self.rpm,
                                 self.made[f"tarvelia-debuginfo-{self.version}-1.x86_64.rpm"],
                                 self.made[f"tarvelia-{self.version}-1.src.rpm"], recipe_file],
                                capture_output=True, text=True, env={**os.environ, "LOCPATH": locales})
        print(result.stdout, end="")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn("0 errors, 0 warnings", result.stdout)

    def test_same_bytes_made_again_later_under_umask_0002(self):
        self.assertEqual(sorted(self.made), sorted(self.made_again))
        fmt = "[%{FILENAMES} %{FILEMODES:perms} %{FILESIZES} %{FILEDIGESTS}\n]"
        # The source package keeps the expanded recipe, which names its build
        # folder: its files are the same, with the same modes.
        source = f"tarvelia-{self.version}-1.src.rpm"
        self.assertEqual(rpm_query(self.made[source], "--queryformat", fmt),
                         rpm_query(self.made_again[source], "--queryformat", fmt))
        for name in sorted(set(self.made) - {source}):
            with self.subTest(package=name), open(self.made[name], "rb") as first, \
                    open(self.made_again[name], "rb") as again:
                if first.read() != again.read():
                    # Say where: the files' names, modes, sizes and digests.
                    self.assertEqual(rpm_query(self.made[name], "--queryformat", fmt),
                                     rpm_query(self.made_again[name], "--queryformat", fmt))
                    self.fail(f"{name} differs when made again, in its header")

    def test_no_file_of_the_binary_packages_names_the_build_folder(self):
        source = f"tarvelia-{self.version}-1.src.rpm"
        for name in sorted(set(self.made) - {source}):
            with self.subTest(package=name), tempfile.TemporaryDirectory() as root:
                header = subprocess.run(["rpm", "-qp", "--xml", self.made[name]], check=True,
                                        capture_output=True).stdout
                self.assertNotIn(self.folder.encode(), header)
                cpio = subprocess.run(["rpm2cpio", self.made[name]], check=True, capture_output=True).stdout
                subprocess.run(["cpio", "-idm", "--quiet"], input=cpio, cwd=root, check=True)
                self.assertEqual(release.files_naming(root, self.folder.encode()), [])

    def test_times_are_the_changelogs(self):
        [(_, newest, _), *_] = release.changelog_entries()
        # RPM's changelog keeps the day: the newest entry's day at midnight UTC.
        expected = newest - newest % 86400
        [buildtime] = rpm_query(self.rpm, "--queryformat", "%{BUILDTIME}\n")
        self.assertEqual(int(buildtime), expected)
        mtimes = rpm_query(self.rpm, "--queryformat", "[%{FILEMTIMES}\n]")
        self.assertTrue(all(int(m) <= expected for m in mtimes), mtimes)

    def test_recipe_is_the_tarballs_from_the_template(self):
        # What `rpmbuild -ta` reads: the top of the tarball, written from the
        # template with the version and changelog a configured tree has.
        [recipe] = os.listdir(self.recipes)
        with open(os.path.join(self.recipes, recipe), encoding="utf-8") as text:
            text = text.read()
        self.assertRegex(text, rf"(?m)^Version: +{re.escape(self.version)}$")
        self.assertRegex(text, r"(?m)^Source0: +%\{url\}releases/%\{name\}-%\{version\}\.tar\.xz$")
        self.assertNotRegex(text, r"@[A-Z_]+@")
        with open(os.path.join(os.environ["TARVELIA_BUILD"], "packaging", "tarvelia.spec"), encoding="utf-8") as made:
            self.assertEqual(text, made.read(), "the tarball's recipe is not build/.../packaging/tarvelia.spec")

if __name__ == "__main__":
    unittest.main()
