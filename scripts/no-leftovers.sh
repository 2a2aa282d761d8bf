#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# Runs a command (a test run) with a temporary folder of its own and fails
# when the command leaves anything in it; the folder goes either way.
# Usage: no-leftovers.sh COMMAND [ARGUMENT]...
set -u
tmp=$(mktemp -d "${TMPDIR:-/tmp}/tarvelia-run.XXXXXX") || exit 2
status=0
TMPDIR=$tmp "$@" || status=$?
left=$(cd "$tmp" && find . -mindepth 1 -maxdepth 2 | LC_ALL=C sort | head -n 20)
if [ -n "$left" ]; then
    echo "no-leftovers.sh: the run left these in its temporary folder:" >&2
    printf '%s\n' "$left" | sed 's/^/  /' >&2
    [ "$status" -ne 0 ] || status=1
fi
# What a test made unreadable or unwritable is still ours to remove.
chmod -R u+rwx "$tmp" 2>/dev/null
rm -rf "$tmp"
exit "$status"
