#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""Every file of the source release names its licence and copyright (an
SPDX header, or .reuse/dep5 for files that cannot carry one), and
debian/copyright says the same of each file."""
import os
import re
import subprocess
import tempfile
import unittest

import source_release as release


def dep5_paragraphs(text):
    """(patterns, copyright, licence) of each Files paragraph, in order."""
    paragraphs = []
    for block in re.split(r"\n\s*\n", text):
        fields = {}
        name = None
        for line in block.splitlines():
            if line.startswith((" ", "\t")) and name:
                fields[name] += "\n" + line.strip()
            elif ":" in line:
                name, value = line.split(":", 1)
                fields[name] = value.strip()
        if "Files" in fields:
            paragraphs.append((fields["Files"].split(), fields["Copyright"].strip(), fields["License"].strip()))
    return paragraphs


def pattern_regex(pattern):
    # DEP-5: '*' matches any run of characters, '/' included; '?' one.
    return re.compile("".join(".*" if c == "*" else "." if c == "?" else re.escape(c) for c in pattern))


def debian_says(paragraphs, path):
    """The last Files paragraph that matches wins."""
    found = None
    for patterns, holder, licence in paragraphs:
        if any(pattern_regex(p).fullmatch(path) for p in patterns):
            found = (holder, licence)
    return found


def reuse_says(tree):
    """Each file's licences and copyright lines as `reuse spdx` reads them."""
    report = subprocess.run(["reuse", "--root", tree, "spdx"], check=True, capture_output=True,
                            text=True).stdout
    files = {}
    for block in report.split("\n\n"):
        name = re.search(r"^FileName: \./(.*)$", block, re.M)
        if name:
            licences = set(re.findall(r"^LicenseInfoInFile: (.*)$", block, re.M))
            text = re.search(r"^FileCopyrightText: <text>(.*?)</text>", block, re.M | re.S)
            holders = {re.sub(r"^SPDX-FileCopyrightText:", "", line).strip()
                       for line in (text.group(1).splitlines() if text else [])}
            files[name.group(1)] = (holders, licences)
    return files


class Copyright(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        tarball = release.make_dist(os.path.join(cls.work.name, "dist"), release.head())
        cls.tree = release.unpack(tarball, os.path.join(cls.work.name, "tree"))

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def test_reuse_lint_covers_every_file(self):
        result = subprocess.run(["reuse", "--root", self.tree, "lint"], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout[-4000:])

    def test_debian_copyright_agrees_with_each_file(self):
        with open(os.path.join(self.tree, "debian", "copyright"), encoding="utf-8") as copyright_file:
            paragraphs = dep5_paragraphs(copyright_file.read())
        files = reuse_says(self.tree)
        self.assertIn("core/Date.cpp", files)
        disagreements = []
        for path, (holders, licences) in sorted(files.items()):
            says = debian_says(paragraphs, path)
            if says is None or {says[0]} != holders or {says[1]} != licences:
                disagreements.append(f"{path}: files say {sorted(holders)} {sorted(licences)}, "
                                     f"debian/copyright says {says}")
        self.assertEqual(disagreements, [])


if __name__ == "__main__":
    unittest.main()
