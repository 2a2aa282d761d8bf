#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# Formats the project's C++ files by .clang-format; with --check, changes
# nothing and names the files that differ (exit status 1). The files are
# the tracked ones in a git checkout, the source folders' in a tarball, so
# build trees and stray files never count.
set -eu
cd "$(dirname "$0")/.."
mode=${1:-fix}
case "$mode" in
fix | --check) ;;
*) echo "usage: format.sh [--check]" >&2; exit 2 ;;
esac
format=${CLANG_FORMAT:-clang-format}
if ! command -v "$format" >/dev/null 2>&1; then
    echo "format.sh: $format is missing (scripts/install-deps.sh format installs it)" >&2
    exit 2
fi

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    files=$(git ls-files -- '*.cpp' '*.h' '*.c')
else
    files=$(find about_window app bench calendar_window controls core platform tests \
        -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) | sort)
fi

differ=0
for file in $files; do
    [ -f "$file" ] || continue # deleted, not yet committed
    if [ "$mode" = --check ]; then
        if ! "$format" --style=file "$file" | cmp -s - "$file"; then
            echo "not formatted: $file"
            differ=$((differ + 1))
        fi
    else
        "$format" --style=file -i "$file"
    fi
done
if [ "$differ" -gt 0 ]; then
    echo "format.sh: $differ file(s) differ from .clang-format; 'make format' formats them" >&2
    exit 1
fi
