#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""The Windows programs signed as a release signs them: the installer of
this build made again with a throwaway certificate in the environment, and
Tarvelia.exe, the installer and the Uninstall.exe it writes verified with
osslsigncode against that certificate; without one, the build says it is
unsigned and its programs carry no signature."""
import os
import subprocess
import sys
import tempfile
import unittest
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "packaging"))
import signing  # noqa: E402

SCRIPT = os.environ["TARVELIA_INSTALLER_SCRIPT"]
ZIP = os.environ["TARVELIA_ZIP"]
PREFIX = os.environ["TARVELIA_WINE_PREFIX"]
WINE_SH = os.path.join(os.path.dirname(__file__), "wine.sh")


def verify(path, certificate):
    return subprocess.run(["osslsigncode", "verify", "-CAfile", certificate, "-in", path],
                          capture_output=True, text=True)


class Authenticode(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        cls.keys = signing.Keys(os.path.join(cls.work.name, "keys"))
        cls.stage = os.path.join(cls.work.name, "stage")
        cls.setup = os.path.join(cls.work.name, "Tarvelia-setup.exe")
        cls.made = subprocess.run(["sh", SCRIPT, cls.stage, cls.setup], env={**os.environ, **cls.keys.environment()},
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def wine(self, *args):
        return subprocess.run(["sh", WINE_SH, "run", PREFIX, "", "", *args], capture_output=True, timeout=300)

    def test_every_program_is_signed_with_the_releasers_certificate(self):
        self.assertEqual(self.made.returncode, 0, self.made.stdout)
        for name in ("Tarvelia.exe", "Uninstall.exe", "Tarvelia-setup.exe"):
            self.assertIn(f"authenticode: {name} signed", self.made.stdout)
        folder = r"C:\signed-install"
        self.assertEqual(self.wine(self.setup, "/S", f"/D={folder}").returncode, 0)
        installed = os.path.join(PREFIX, "drive_c", "signed-install")
        try:
            for path in (os.path.join(self.stage, "Tarvelia.exe"), self.setup,
                         os.path.join(installed, "Tarvelia.exe"), os.path.join(installed, "Uninstall.exe")):
                with self.subTest(program=os.path.relpath(path, self.work.name)):
                    result = verify(path, self.keys.certificate)
                    self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                    self.assertIn(f"/CN={signing.NAME}", result.stdout)
        finally:
            self.wine(os.path.join(installed, "Uninstall.exe"), "/S", f"_?={folder}")

    def test_a_build_without_a_certificate_is_unsigned_and_says_so(self):
        with tempfile.TemporaryDirectory() as work:
            with zipfile.ZipFile(ZIP) as package:
                [exe] = [name for name in package.namelist() if name.endswith("/Tarvelia.exe")]
                program = package.extract(exe, work)
            self.assertNotEqual(verify(program, self.keys.certificate).returncode, 0)
            env = {name: value for name, value in os.environ.items() if not name.startswith("TARVELIA_AUTHENTICODE")}
            said = subprocess.run(["sh", os.path.join(os.path.dirname(__file__), "..", "..", "scripts",
                                                      "authenticode.sh"), program], env=env,
                                  capture_output=True, text=True)
            self.assertEqual(said.returncode, 0)
            self.assertIn("Tarvelia.exe is UNSIGNED", said.stdout)


if __name__ == "__main__":
    unittest.main()
