#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""What software centres show: the committed icons still are the SVG's
rendering, and the metainfo the build makes names the README's own
screenshots at their real sizes and a release with notes for each
version in debian/changelog."""
import io
import os
import re
import subprocess
import time
import unittest
import xml.etree.ElementTree as ElementTree

from PIL import Image, ImageChops, ImageStat

import source_release as release

SOURCE = release.SOURCE
ID = "example.tarvelia.Tarvelia"
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
# Sizes only the Windows icon holds.
WINDOWS_SIZES = (20, 40)


def read(*path):
    with open(os.path.join(SOURCE, *path), encoding="utf-8") as text:
        return text.read()


class Icons(unittest.TestCase):
    def test_each_size_is_the_svg_rendered_at_that_size(self):
        svg = os.path.join(SOURCE, "packaging", f"{ID}.svg")
        for folder, size in [("icons", size) for size in SIZES] + [("windows/icons", size) for size in WINDOWS_SIZES]:
            with self.subTest(size=size):
                rendered = subprocess.run(["rsvg-convert", "--width", str(size), "--height", str(size), svg],
                                          check=True, capture_output=True).stdout
                committed = Image.open(os.path.join(SOURCE, "packaging", folder, f"{size}x{size}.png"))
                self.assertEqual(committed.size, (size, size))
                fresh = Image.open(io.BytesIO(rendered))
                difference = ImageChops.difference(committed.convert("RGBA"), fresh.convert("RGBA"))
                # Another librsvg may round an edge differently; a changed SVG moves whole shapes.
                self.assertLess(max(ImageStat.Stat(difference).mean), 2.0,
                                "scripts/make-icons.sh was not run after the SVG changed")


class Metainfo(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        path = os.path.join(os.environ["TARVELIA_BUILD"], "packaging", f"{ID}.metainfo.xml")
        cls.root = ElementTree.parse(path).getroot()

    def test_developer_in_both_forms_software_centres_read(self):
        # AppStream 1.0's element, and the one Debian 12's AppStream 0.16 knows.
        self.assertEqual(self.root.findtext("./developer/name"), "The Tarvelia developers")
        self.assertEqual(self.root.findtext("./developer_name"), "The Tarvelia developers")

    def test_screenshots_are_the_readmes_at_their_sizes(self):
        readme = read("README.md")
        images = self.root.findall("./screenshots/screenshot/image")
        self.assertGreater(len(images), 1)
        self.assertEqual([s.get("type") for s in self.root.findall("./screenshots/screenshot")][0], "default")
        for image in images:
            with self.subTest(image=image.text):
                match = re.fullmatch(r"https://tarvelia\.example/(docs/screenshots/[a-z0-9-]+\.png)", image.text)
                self.assertIsNotNone(match, image.text)
                self.assertIn(f"]({match.group(1)})", readme)
                with Image.open(os.path.join(SOURCE, match.group(1))) as picture:
                    self.assertEqual((int(image.get("width")), int(image.get("height"))), picture.size)

    def test_a_release_with_notes_for_each_version(self):
        # One release for each upstream version: the notes of all its
        # entries, newest first, on the day of its first entry.
        versions = {}
        for version, timestamp, notes in release.changelog_entries():
            upstream = version.rsplit("-", 1)[0]
            newer_notes = versions.get(upstream, (None, []))[1]
            versions[upstream] = (timestamp, newer_notes + notes)
        releases = self.root.findall("./releases/release")
        self.assertEqual([r.get("version") for r in releases], list(versions))
        for element in releases:
            with self.subTest(version=element.get("version")):
                timestamp, notes = versions[element.get("version")]
                self.assertEqual(element.get("date"), time.strftime("%Y-%m-%d", time.gmtime(timestamp)))
                self.assertEqual([item.text for item in element.findall("./description/ul/li")], notes)
                # A paragraph first: strict validators refuse a list alone.
                self.assertEqual(element.find("./description")[0].tag, "p")

    def test_says_the_interface_is_russian(self):
        self.assertEqual([(lang.text, lang.get("percentage")) for lang in self.root.findall("./languages/lang")],
                         [("ru", "100")])
        english = self.root.find("./description/p")
        self.assertIn("Russian", "".join(english.itertext()))

if __name__ == "__main__":
    unittest.main()
