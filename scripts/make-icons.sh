#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# Renders the hicolor icons from the scalable one with rsvg-convert
# (librsvg2-bin); the results are committed, so a build needs no renderer.
# Run it again after changing the SVG: the packaging test compares them.
set -eu
cd "$(dirname "$0")/../packaging"
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --output "icons/${size}x${size}.png" \
        example.tarvelia.Tarvelia.svg
done
