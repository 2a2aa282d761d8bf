#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# Renders the 48 x 48 icon from the scalable one; the result is committed.
set -eu
cd "$(dirname "$0")/../packaging"
convert -background none example.tarvelia.Tarvelia.svg -resize 48x48 -depth 8 example.tarvelia.Tarvelia-48.png
