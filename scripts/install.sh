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
root="${DESTDIR:-}$prefix"
# One record for each place installed to: the files, then the folders made.
records="$build/install-records"
record="$records/$(printf '%s' "$root" | tr '/' '%').txt"

case "$action" in
install)
    # What the install will write, staged first, so that the folders it
    # is about to make are known before it makes them.
    stage=$(mktemp -d)
    trap 'rm -rf "$stage" "$stage.record"' EXIT
    DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" >/dev/null
    made="$stage.record"
    {
        (cd "$stage" && find . -mindepth 1 ! -type d | sed "s|^\.|F ${DESTDIR:-}|")
        (cd "$stage" && find . -mindepth 1 -type d | sed 's|^\.||') | while read -r dir; do
            [ -d "${DESTDIR:-}$dir" ] || echo "D ${DESTDIR:-}$dir"
        done
        # Folders an earlier install here made are still this install's.
        [ -f "$record" ] && grep '^D ' "$record" || true
    } | sort -u >"$made"
    cmake --install "$build" --prefix "$prefix"
    mkdir -p "$records"
    mv "$made" "$record"
    ;;
uninstall)
    if [ ! -f "$record" ]; then
        echo "make uninstall: nothing was installed into $root from $build" >&2
        exit 1
    fi
    sed -n 's|^F ||p' "$record" | while read -r file; do
        rm -f "$file" && echo "-- Removed: $file"
    done
    # Deepest first, so that a parent is empty once its children are gone.
    sed -n 's|^D ||p' "$record" | sort -r | while read -r dir; do
        rmdir "$dir" 2>/dev/null && echo "-- Removed folder: $dir" || true
    done
    rm -f "$record"
    ;;
*)
    echo "install.sh: install or uninstall, not '$action'" >&2
    exit 2
    ;;
esac
