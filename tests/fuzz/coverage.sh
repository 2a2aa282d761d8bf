#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# Branch coverage (clang source-based coverage, no libFuzzer) of every
# source file of the program that one run reaches: the committed fuzz
# corpus replayed through each target, then the unit and widget tests
# (which start real processes and load the real font configuration, as no
# fuzz target does). One line per file, tests left out.
# Usage: tests/fuzz/coverage.sh [BUILD_DIR]   (default build/coverage)
set -eu
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$source_dir/build/coverage}
"$source_dir/scripts/install-deps.sh" fuzz
flags="-fprofile-instr-generate -fcoverage-mapping"
cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DTARVELIA_BUILD_TESTS=ON -DTARVELIA_TEST_E2E=OFF -DTARVELIA_TEST_PACKAGING=OFF \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$build" -j "${JOBS:-4}" >/dev/null
rm -rf "$build/coverage-profiles"
mkdir -p "$build/coverage-profiles"
# Every test writes its own profile (%p: one per process, the started
# programs' included); the fuzz replays first, then the rest.
(cd "$build" && LLVM_PROFILE_FILE="$build/coverage-profiles/%p.profraw" \
    ctest -L 'fuzz|unit|widget' -j "${JOBS:-4}" --output-on-failure >/dev/null)
llvm-profdata merge -sparse "$build"/coverage-profiles/*.profraw -o "$build/coverage-profiles/all.profdata"
objects=$(cd "$build" && ctest -L 'fuzz|unit|widget' --show-only=json-v1 |
    python3 -c 'import json,sys; print("\n".join(sorted({t["command"][0] for t in json.load(sys.stdin)["tests"]})))')
first=$(echo "$objects" | head -n 1)
# shellcheck disable=SC2046
llvm-cov report "$first" $(echo "$objects" | tail -n +2 | sed 's/^/-object /') \
    -instr-profile="$build/coverage-profiles/all.profdata" \
    -ignore-filename-regex="^(/usr/|$build/|$source_dir/tests/)" |
    sed "s|$source_dir/||"
