#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# `make release`: every artefact of one release, each built from the same
# source tarball, in OUT with one SHA256SUMS: the tarball, the Debian
# package, the RPM, the Windows zip and installer.
# Usage: release.sh OUT [REV]   (REV: the commit or tag, HEAD unless given)
set -eu
out="$1"
rev="${2:-HEAD}"
source=$(cd "$(dirname "$0")/.." && pwd)
version=$(make -s -C "$source" version REV="$rev")
name="tarvelia-$version"
rm -rf "$out"
mkdir -p "$out/work"
out=$(cd "$out" && pwd)
work="$out/work"

echo "== release $version from $(git -C "$source" rev-parse --short "$rev"): the tarball"
make -s -C "$source" dist DIST_DIR="$out" REV="$rev" >/dev/null
(cd "$out" && sha256sum -c --quiet "$name.tar.xz.sha256")
unpack() {
    mkdir -p "$work/$1"
    tar -xJf "$out/$name.tar.xz" -C "$work/$1"
    echo "$work/$1/$name"
}

echo "== the Debian package"
tree=$(unpack deb)
(cd "$tree" && dpkg-buildpackage -us -uc -b >"$work/deb.log" 2>&1) ||
    { tail -n 40 "$work/deb.log" >&2; exit 1; }
cp "$work/deb/tarvelia_${version}_amd64.deb" "$out/"

echo "== the RPM"
"$source/scripts/build-rpm.sh" "$out/$name.tar.xz" "$work/rpm" >"$work/rpm.log" 2>&1 ||
    { tail -n 40 "$work/rpm.log" >&2; exit 1; }
cp "$work"/rpm/RPMS/x86_64/"$name"-*.x86_64.rpm "$out/"

echo "== the Windows zip and installer"
tree=$(unpack windows)
make -C "$tree" windows-build WINDOWS_PRESET=windows >"$work/windows.log" 2>&1 ||
    { tail -n 40 "$work/windows.log" >&2; exit 1; }
cp "$tree/build/windows/package/Tarvelia-$version-win64.zip" \
    "$tree/build/windows/package/Tarvelia-$version-win64-setup.exe" "$out/"

rm -rf "$work"
cd "$out"
sha256sum "$name.tar.xz" "tarvelia_${version}_amd64.deb" "$name"-*.x86_64.rpm \
    "Tarvelia-$version-win64.zip" "Tarvelia-$version-win64-setup.exe" >SHA256SUMS
rm -f "$name.tar.xz.sha256"
echo "== $out"
ls -l
