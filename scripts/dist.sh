#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# `make dist`: the committed tree at REV as OUT/tarvelia-VERSION.tar.xz,
# VERSION being REV's own, with the RPM recipe written from REV's template
# at its top (tarvelia.spec, for `rpmbuild -ta`), and its SHA-256 beside it.
# The same commit gives the same bytes: git stamps every member with the
# commit's time, the recipe too, and xz runs on one thread.
# Prints the tarball's path.
# Usage: dist.sh OUT [REV]
set -eu
out="$1"
rev="${2:-HEAD}"
source=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$source" rev-parse --verify --quiet "$rev^{commit}") ||
    { echo "dist.sh: no commit '$rev'" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvelia-dist.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/tree"
git -C "$source" archive --format=tar "$commit" | tar -xf - -C "$work/tree"
version=$(make -s -C "$source" version REV="$commit")
[ -n "$version" ] || { echo "dist.sh: no version in $rev's CMakeLists.txt" >&2; exit 1; }
cmake -DSOURCE="$work/tree" -DVERSION="$version" -DOUT="$work/tarvelia.spec" \
    -P "$work/tree/packaging/RpmRecipe.cmake"
name="tarvelia-$version"
mkdir -p "$out"
git -C "$source" archive --format=tar --prefix="$name/" --add-file="$work/tarvelia.spec" \
    --output="$work/$name.tar" "$commit"
xz -9 --threads=1 --force "$work/$name.tar"
mv "$work/$name.tar.xz" "$out/"
(cd "$out" && sha256sum "$name.tar.xz" >"$name.tar.xz.sha256")
echo "$out/$name.tar.xz"
