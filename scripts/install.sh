#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# `make install` and `make uninstall`: the build installed under
# DESTDIR/PREFIX, and removed from there again with the folders the install
# made (those that were there before stay, and a folder that holds anything
# else stays too).
# Usage: install.sh install|uninstall BUILD PREFIX   (DESTDIR from the environment)
set -eu
action="$1"
build="$2"
prefix="$3"
destdir="${DESTDIR:-}"
root="$destdir$prefix"
# For each place installed to, CMake's list of the files it installed
# there (install_manifest.txt, the prefix's paths) and the folders it made.
records="$build/install-records"
record="$records/$(printf '%s' "$root" | tr '/' '%')"

case "$action" in
install)
    # The folders that are there before: the install makes the others.
    top="$root"
    while [ ! -d "$top" ]; do top=$(dirname "$top"); done
    existing=$(mktemp)
    trap 'rm -f "$existing"' EXIT
    find "$top" -type d | sort >"$existing"
    cmake --install "$build" --prefix "$prefix"
    mkdir -p "$records"
    {
        sed 's|/[^/]*$||' "$build/install_manifest.txt" | sort -u | while read -r dir; do
            dir="$destdir$dir"
            while [ "${dir#"$top"/}" != "$dir" ]; do
                echo "$dir"
                dir=$(dirname "$dir")
            done
        done | sort -u | comm -23 - "$existing"
        # Folders an earlier install here made are still this install's.
        [ -f "$record.folders" ] && cat "$record.folders" || true
    } | sort -u >"$record.folders.new"
    mv "$record.folders.new" "$record.folders"
    cp "$build/install_manifest.txt" "$record.manifest"
    ;;
uninstall)
    if [ ! -f "$record.manifest" ]; then
        echo "make uninstall: nothing was installed into $root from $build" >&2
        exit 1
    fi
    # The manifest ends without a newline.
    while read -r file || [ -n "$file" ]; do
        rm -f "$destdir$file" && echo "-- Removed: $destdir$file"
    done <"$record.manifest"
    # Deepest first, so that a parent is empty once its children are gone.
    sort -r "$record.folders" | while read -r dir; do
        rmdir "$dir" 2>/dev/null && echo "-- Removed folder: $dir" || true
    done
    rm -f "$record.manifest" "$record.folders"
    ;;
*)
    echo "install.sh: install or uninstall, not '$action'" >&2
    exit 2
    ;;
esac
