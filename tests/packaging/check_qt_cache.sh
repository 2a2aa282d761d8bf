#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# The Qt-for-Windows cache shared by two runs: while one holds the key's lock
# (building), a second one waits for it, removes nothing of the first's work
# folder, and then takes the finished cache. Run against a cache of its own
# with a stand-in for the first build, so no Qt is built here.
# Usage: check_qt_cache.sh [SCRIPT]
set -eu
script=${1:-"$(cd "$(dirname "$0")/../.." && pwd)/scripts/build-qt-windows.sh"}
XDG_CACHE_HOME=$(mktemp -d)
export XDG_CACHE_HOME
first= second=
trap 'status=$?; [ -z "$second" ] || kill "$second" 2>/dev/null || :; exec 8>&-
      [ -z "$first" ] || wait "$first" || :; rm -rf "$XDG_CACHE_HOME"; exit $status' EXIT
prefix=$(sh "$script" --print-prefix)
key=${prefix##*-}
root="$XDG_CACHE_HOME/tarvelia"
# Its work folder, by either naming (the old one had no suffix).
mkdir -p "$root/work-$key.first" "$root/work-$key"
touch "$root/work-$key.first/configure.log" "$root/work-$key/configure.log"
fifo="$root/go"
mkfifo "$fifo"
# The first build: holds the lock, works in its folder, finishes when told.
flock "$root/qt-$key.lock" sh -c 'read -r _ <"$1"; mkdir -p "$2"; touch "$2/.complete"' _ "$fifo" "$prefix" &
first=$!
exec 8>"$fifo"
until ! flock -n "$root/qt-$key.lock" true; do :; done

out=$(mktemp)
sh "$script" >"$out" 2>&1 8>&- &
second=$!
until grep -q "waiting for it" "$out"; do
    kill -0 "$second" 2>/dev/null || { cat "$out" >&2; echo "the second run did not wait" >&2; exit 1; }
done
[ -f "$root/work-$key.first/configure.log" ] && [ -f "$root/work-$key/configure.log" ] || { echo "the second run removed the first one's work folder" >&2; exit 1; }
echo go >&8
wait "$second" || { cat "$out" >&2; exit 1; }
[ "$(tail -n 1 "$out")" = "$prefix" ] || { cat "$out" >&2; echo "the second run did not use the cache" >&2; exit 1; }
rm -f "$out"
echo "1 passed, 0 failed"
