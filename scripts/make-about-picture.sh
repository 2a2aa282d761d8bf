#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# Draws the About window's picture: a 40 x 30 calendar sheet, 14 frames in
# which the marked day walks along the weeks. The window shows frame 1 only,
# from its raw pixels compiled in, so that no image reader runs: the script
# writes them too. Needs ImageMagick; the results are committed, so builds
# do not need it. `--pixels` writes the pixels from the committed GIF alone.
set -eu
cd "$(dirname "$0")/.."
gif=about_window/resources/picture.gif
pixels=about_window/AboutPicturePixels.inc

if [ "${1:-}" != --pixels ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    for frame in $(seq 0 13); do
        column=$((frame % 7))
        row=$((frame / 7))
        x=$((5 + column * 4))
        y=$((15 + row * 5))
        convert -size 40x30 xc:none \
            -fill '#ffffff' -stroke '#3a6ea5' -draw 'rectangle 2,4 37,28' \
            -fill '#3a6ea5' -stroke none -draw 'rectangle 3,5 36,11' \
            -fill '#c62828' -draw 'rectangle 9,1 10,7' -draw 'rectangle 29,1 30,7' \
            -fill '#9ab3cf' \
            -draw 'rectangle 5,15 31,16' -draw 'rectangle 5,20 31,21' -draw 'rectangle 5,25 23,26' \
            -fill '#c62828' -draw "rectangle $x,$y $((x + 2)),$((y + 2))" \
            "$work/frame$(printf %02d "$frame").png"
    done
    convert -delay 20 -loop 0 -dispose background "$work"/frame*.png -colors 255 "$gif"
    identify "$gif" | head -1
fi

# The first frame on the GIF's screen as a C++ array, 16 bytes a line.
# REUSE-IgnoreStart
{
    echo "// SPDX-FileCopyrightText: 2026 The Tarvelia developers"
    echo "// SPDX-License-Identifier: MIT"
    echo "// Written by scripts/make-about-picture.sh: the GIF's first frame, straight RGBA, rows top down."
    convert "$gif[0]" -coalesce -depth 8 rgba:- | od -An -v -tx1 -w16 | sed 's/ \([0-9a-f][0-9a-f]\)/0x\1,/g'
} > "$pixels"
# REUSE-IgnoreEnd
