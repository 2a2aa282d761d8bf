#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# Renders the hicolor icons and the sizes only Windows' icon holds from the
# scalable one with rsvg-convert (librsvg2-bin), and the 48 px one's raw
# RGBA pixels for the window icon (ImageMagick); the results are committed,
# so a build needs no renderer.
# Run it again after changing the SVG: the packaging test compares them.
set -eu
cd "$(dirname "$0")/../packaging"
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --output "icons/${size}x${size}.png" \
        example.tarvelia.Tarvelia.svg
done
# The sizes Windows asks for besides those (small icons at 125 % and 250 %).
for size in 20 40; do
    rsvg-convert --width "$size" --height "$size" --output "windows/icons/${size}x${size}.png" \
        example.tarvelia.Tarvelia.svg
done
# The window icon's pixels as a C++ array, 16 bytes a line.
pixels=../app/WindowIconPixels.inc
# REUSE-IgnoreStart
{
    echo "// SPDX-FileCopyrightText: 2026 The Tarvelia developers"
    echo "// SPDX-License-Identifier: MIT"
    echo "// Written by scripts/make-icons.sh from packaging/icons/48x48.png: straight RGBA, rows top down."
    convert icons/48x48.png -depth 8 rgba:- | od -An -v -tx1 -w16 | sed 's/ \([0-9a-f][0-9a-f]\)/0x\1,/g'
} > "$pixels"
# REUSE-IgnoreEnd
