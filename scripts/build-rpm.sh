#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# Builds the RPM as a packager does: its recipe taken from the release
# tarball, rpmbuild in a tree of its own, with the settings Fedora's
# builders use for reproducible packages (times from the newest %changelog
# entry, no build host's name). Further options go to rpmbuild.
#
# The source package and the binary ones are built apart (-bs, then -bb),
# as a build system does: `rpmbuild -ba` would stamp the binary packages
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
# rpm's tools know a recipe by the ending of its file's name: rpmbuild
# stores it in the source package under the name it is given, and rpmlint
# takes a source package without that ending for one with no recipe.
recipe="$topdir/SPECS/tarvelia.spec"
mkdir -p "$topdir/SOURCES" "${recipe%/*}"
cp "$tarball" "$topdir/SOURCES/"
tar -xJOf "$tarball" "$top/packaging/tarvelia.rpmbuild" >"$recipe"
# The source package keeps these modes: the same whatever the umask.
chmod 0644 "$topdir/SOURCES/${tarball##*/}" "$recipe"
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
        "$recipe"
}
build -bs "$@"
build -bb "$@"
