#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# Branch coverage of the store and launcher code reached by replaying the
# committed fuzz corpus (clang source-based coverage, no libFuzzer).
# Usage: tests/fuzz/coverage.sh [BUILD_DIR]   (default build/coverage)
set -eu
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$source_dir/build/coverage}
"$source_dir/scripts/install-deps.sh" fuzz
flags="-fprofile-instr-generate -fcoverage-mapping"
cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
targets=$(sed -n 's/^foreach(target \(.*\))$/\1/p' "$source_dir/tests/fuzz/CMakeLists.txt")
for target in $targets; do
    cmake --build "$build" -j "${JOBS:-4}" --target "fuzz_$target" >/dev/null
done
rm -rf "$build/coverage-profiles"
mkdir -p "$build/coverage-profiles"
objects=""
for target in $targets; do
    seeds=$(cd "$build" && ctest -R "^fuzz\.replay\.$target\$" --show-only=json-v1 |
        python3 -c 'import json,sys; print(" ".join(json.load(sys.stdin)["tests"][0]["command"][1:]))')
    LLVM_PROFILE_FILE="$build/coverage-profiles/$target.profraw" QT_QPA_PLATFORM=offscreen \
        "$build/tests/fuzz/fuzz_$target" $seeds >/dev/null
    objects="${objects:+$objects -object }$build/tests/fuzz/fuzz_$target"
done
llvm-profdata merge -sparse "$build"/coverage-profiles/*.profraw -o "$build/coverage-profiles/all.profdata"
# shellcheck disable=SC2086
llvm-cov report $objects -instr-profile="$build/coverage-profiles/all.profdata" \
    "$source_dir/platform/linux" "$source_dir/platform/store" "$source_dir/about_window/SysInfo.cpp" |
    sed "s|$source_dir/||"
