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

icon=$(sed -n 's/^Icon=//p' "$entry")
test "$icon" = "$id"
test -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg"
test -f "$prefix/share/icons/hicolor/48x48/apps/$icon.png"
file_size=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/48x48/apps/$icon.png")
test "$file_size" = "48x48"
test -f "$prefix/share/doc/tarvelia/copyright"
test -f "$prefix/share/doc/tarvelia/changelog.gz"
man -l "$prefix/share/man/man1/Tarvelia.1.gz" >/dev/null
! readelf -d "$prefix/bin/Tarvelia" | grep -q -E "RPATH|RUNPATH"
echo "1 passed, 0 failed"
