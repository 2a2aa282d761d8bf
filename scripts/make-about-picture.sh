#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# Draws the About window's picture: a 40 x 30 calendar sheet, 14 frames in
# which the marked day walks along the weeks. The window shows frame 1 only.
# Needs ImageMagick; the result is committed, so builds do not need it.
set -eu
out="${1:-about_window/resources/picture.gif}"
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
convert -delay 20 -loop 0 -dispose background "$work"/frame*.png -colors 255 "$out"
identify "$out" | head -1
