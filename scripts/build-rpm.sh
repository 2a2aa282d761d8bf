#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# Builds the RPM as a packager does, from the release tarball and the
# recipe at its top (tarvelia.spec): `rpmbuild -ta` in two halves, in a tree
# of its own, with the settings Fedora's builders use for reproducible
# packages (times from the newest %changelog entry, no build host's name).
# Further options go to rpmbuild.
#
# The source package and the binary ones are built apart (-ts, then -tb),
# as a build system does: `rpmbuild -ta` would stamp the binary packages
# with the source package's digest, and rpm keeps the expanded recipe, with
# this tree's path, in the source package: the binary packages would then
# differ with the folder they were built in.
# Usage: build-rpm.sh TARBALL TOPDIR [rpmbuild options...]
set -eu
tarball="$1"
topdir="$2"
shift 2
top=$(tar -tJf "$tarball" | head -n 1)
top="${top%%/*}"
sources="$topdir/SOURCES"
mkdir -p "$sources" "$topdir/recipe"
cp "$tarball" "$sources/"
tarball="$(realpath "$sources")/${tarball##*/}"
# The recipe rpmbuild reads, for rpmlint (rpmbuild -t removes its own copy).
tar -xJOf "$tarball" "$top/tarvelia.spec" >"$topdir/recipe/tarvelia.spec"
# On a system whose packages rpm does not know (Debian), the build
# requirements cannot be checked by rpm: `scripts/install-deps.sh test`
# installs their Debian counterparts.
nodeps=""
rpm -q gcc-c++ >/dev/null 2>&1 || nodeps="--nodeps"
build() {
    rpmbuild "$@" $nodeps \
        --define "_topdir $(realpath "$topdir")" \
        --define "source_date_epoch_from_changelog 1" \
        --define "use_source_date_epoch_as_buildtime 1" \
        --define "clamp_mtime_to_source_date_epoch 1" \
        --define "_buildhost reproducible" \
        "$tarball"
}
# The source package keeps its files' modes: the same whatever the umask.
chmod 0644 "$tarball"
(umask 022 && build -ts "$@")
build -tb "$@"
