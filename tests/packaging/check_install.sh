#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# Installs the build into a throwaway prefix and validates what landed there.
set -eu
build="$1"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
id=example.tarvelia.Tarvelia
entry="$prefix/share/applications/$id.desktop"

test -x "$prefix/bin/Tarvelia"
desktop-file-validate "$entry"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml"
appstream-util validate --nonet "$prefix/share/metainfo/$id.metainfo.xml"

icon=$(sed -n 's/^Icon=//p' "$entry")
test "$icon" = "$id"
test -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg"
for size in 16 22 24 32 48 64 128 256; do
    file_size=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png")
    test "$file_size" = "${size}x${size}"
done
# The copyright file and the changelog are the distribution's to install.
test ! -e "$prefix/share/doc"
test ! -e "$prefix/share/licenses"
man -l "$prefix/share/man/man1/Tarvelia.1.gz" >/dev/null
! readelf -d "$prefix/bin/Tarvelia" | grep -q -E "RPATH|RUNPATH"
echo "1 passed, 0 failed"
