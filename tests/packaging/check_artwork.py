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
import unittest
import xml.etree.ElementTree as ElementTree

from PIL import Image, ImageChops, ImageStat

SOURCE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ID = "example.tarvelia.Tarvelia"
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def read(*path):
    with open(os.path.join(SOURCE, *path), encoding="utf-8") as text:
        return text.read()


class Icons(unittest.TestCase):
    def test_each_size_is_the_svg_rendered_at_that_size(self):
        svg = os.path.join(SOURCE, "packaging", f"{ID}.svg")
        for size in SIZES:
            with self.subTest(size=size):
                rendered = subprocess.run(["rsvg-convert", "--width", str(size), "--height", str(size), svg],
                                          check=True, capture_output=True).stdout
                committed = Image.open(os.path.join(SOURCE, "packaging", "icons", f"{size}x{size}.png"))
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
        changelog = read("debian", "changelog")
        versions = []
        for version in re.findall(r"^tarvelia \(([^)]+)\)", changelog, re.M):
            upstream = version.rsplit("-", 1)[0] if "-" in version else version
            if upstream not in versions:
                versions.append(upstream)
        releases = self.root.findall("./releases/release")
        self.assertEqual([r.get("version") for r in releases], versions)
        newest_date = re.search(r"^ -- .*  \w{3}, (\d+ \w{3} \d{4})", changelog, re.M).group(1)
        self.assertEqual(releases[0].get("date"),
                         subprocess.run(["date", "-u", "-d", newest_date, "+%Y-%m-%d"], check=True,
                                        capture_output=True, text=True).stdout.strip())
        for release in releases:
            with self.subTest(version=release.get("version")):
                notes = [item.text for item in release.findall("./description/ul/li")]
                self.assertTrue(notes and all(notes), notes)
                for note in notes:
                    self.assertIn(note.split()[0], changelog)


if __name__ == "__main__":
    unittest.main()
