#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""The Windows zip ships the licence of everything it bundles: for every
DLL, licenses/README.txt names its copyright file, that file is in the zip,
and so is each licence text the file refers to. The terms a user of these
libraries must be given are among them: Qt's LGPL-3 and the GPL-3 it builds
on, GCC's runtime library exception, the MinGW-w64 and winpthreads
licences."""
import os
import re
import unittest
import zipfile

ZIP = os.environ["TARVELIA_ZIP"]


class BundledLicences(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with zipfile.ZipFile(ZIP) as package:
            names = [name for name in package.namelist() if not name.endswith("/")]
            cls.files = {name.split("/", 1)[1]: package.read(name) for name in names}
        cls.index = dict(re.findall(r"(?m)^(\S+\.dll): (\S+)\r?$", cls.files["licenses/README.txt"].decode()))

    def text(self, name):
        return self.files[f"licenses/{name}"].decode("utf-8")

    def test_every_dll_names_a_copyright_that_is_shipped(self):
        dlls = sorted(name.replace("/", "\\") for name in self.files if name.lower().endswith(".dll"))
        self.assertTrue(dlls)
        self.assertEqual(sorted(self.index), dlls)
        for dll, copyright in self.index.items():
            with self.subTest(dll=dll):
                self.assertIn(f"licenses/{copyright}", self.files)
                self.assertIn("Copyright", self.text(copyright))

    def test_each_licence_a_copyright_refers_to_is_shipped(self):
        for copyright in set(self.index.values()):
            for reference in set(re.findall(r"/usr/share/common-licenses/([A-Za-z0-9.+_-]*[A-Za-z0-9+_-])",
                                            self.text(copyright))):
                name = {"GPL": "GPL-3", "LGPL": "LGPL-3"}.get(reference, reference)
                with self.subTest(copyright=copyright, licence=name):
                    self.assertIn(f"licenses/{name}.txt", self.files)

    def test_the_terms_of_qt_and_the_mingw_runtime(self):
        qt, gcc, mingw = (self.text(self.index[dll]) for dll in
                          ("Qt6Core.dll", "libstdc++-6.dll", "libwinpthread-1.dll"))
        cases = [
            (qt, "LGPL-3"), (qt, "GPL-3"),
            (self.text("LGPL-3.txt"), "GNU LESSER GENERAL PUBLIC LICENSE\n                       Version 3"),
            (self.text("GPL-3.txt"), "GNU GENERAL PUBLIC LICENSE\n                       Version 3"),
            (gcc, "GCC RUNTIME LIBRARY EXCEPTION"),
            (mingw, "mingw-w64-libraries/winpthreads/"),
        ]
        for text, expected in cases:
            with self.subTest(expected=expected):
                self.assertIn(expected, text)
        self.assertEqual(self.index["libssp-0.dll"], self.index["libgcc_s_seh-1.dll"])


if __name__ == "__main__":
    unittest.main()
