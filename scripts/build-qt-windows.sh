#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT
#
# Builds Qt for 64-bit Windows from Debian's own qt6-base source with the
# project's MinGW-w64 toolchain file, into a per-user cache that later runs
# reuse. Prints the install prefix on its last line of standard output.
#
# Usage: build-qt-windows.sh [--print-prefix]
#   --print-prefix  only print where the cache is (built or not) and exit
# Environment: QT_WINDOWS_JOBS (default: the number of cores, at most 6),
#   XDG_CACHE_HOME (default ~/.cache).
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
toolchain="$here/cmake/mingw-w64-x86_64.cmake"

# The cross-built Qt must match the host Qt exactly: its moc, rcc and uic
# generate the code that the Windows libraries are compiled against.
source_package=qt6-base
version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
if [ -z "$version" ]; then
    echo "build-qt-windows.sh: qt6-base-dev is not installed" >&2
    exit 1
fi

# Only what the program and its tests load: Core, Gui, Widgets, Test, the
# windows platform plugin and the style plugin (the program reads its About
# picture itself, so no image-format plugin). The Debian tarball has no wintab, so no tablet events; OpenGL
# stays on because the windows platform plugin does not build without it.
options="-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
-DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
-DFEATURE_tabletevent=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF
-DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF
-DFEATURE_xml=OFF -DFEATURE_jpeg=OFF -DFEATURE_ico=OFF -DFEATURE_gif=OFF
-DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
-DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_doubleconversion=OFF"

# The cache key: Qt's version, the options, the toolchain and the compiler.
compiler=$(x86_64-w64-mingw32-g++-posix -dumpversion 2>/dev/null || echo none)
key=$( (echo "$version" "$compiler" "$options"; cat "$toolchain") | sha256sum | cut -c1-12)
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/tarvelia"
upstream=${version%%+*}
prefix="$cache_root/qt-$upstream-mingw-w64-$key"

if [ "${1:-}" = "--print-prefix" ]; then
    echo "$prefix"
    exit 0
fi
if [ -f "$prefix/.complete" ]; then
    echo "Qt $upstream for Windows: using the cache in $prefix" >&2
    echo "$prefix"
    exit 0
fi

cores=$(nproc)
jobs=${QT_WINDOWS_JOBS:-$((cores < 6 ? cores : 6))}
mkdir -p "$cache_root"
# Another run may be building the same key: the second one waits for it.
# The lock comes before anything is removed, and every run builds in a
# folder of its own, so two runs never touch each other's files.
exec 9>"$cache_root/qt-$key.lock"
if ! flock -n 9; then
    echo "Qt $upstream for Windows: another build of this key is running, waiting for it" >&2
    flock 9
    if [ -f "$prefix/.complete" ]; then
        echo "Qt $upstream for Windows: using the cache in $prefix" >&2
        echo "$prefix"
        exit 0
    fi
fi
# A folder left by a run that was killed: nobody else builds this key now.
rm -rf "$cache_root/work-$key".*
work=$(mktemp -d "$cache_root/work-$key.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 1' HUP INT TERM
started=$(date +%s)
step() { echo "[qt-windows $(($(date +%s) - started))s] $*" >&2; }

step "1/4 fetching the $source_package $version source through apt"
# A private apt state: the machine's own Debian sources as deb-src entries,
# so nothing of the system's apt configuration changes.
apt_dir="$work/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/sources.list.d"
for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    sed -e 's/^Types:.*/Types: deb-src/' "$file" >"$apt_dir/sources.list.d/$(basename "$file")"
done
: >"$apt_dir/sources.list"
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -n -e 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" >>"$apt_dir/sources.list"
done
apt_private() {
    apt-get -q -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir" \
        -o Dir::Cache::archives="$apt_dir/archives" -o Dir::Etc::SourceList="$apt_dir/sources.list" \
        -o Dir::Etc::SourceParts="$apt_dir/sources.list.d" -o Debug::NoLocking=1 \
        -o APT::Sandbox::User="$(id -un)" "$@"
}
# A source list that has no deb-src side only warns; the source is what counts.
apt_private update >"$work/apt-update.log" 2>&1 || true
(cd "$work" && apt_private source --download-only "$source_package=$version" >"$work/apt-source.log" 2>&1) || {
    cat "$work/apt-update.log" "$work/apt-source.log" >&2
    echo "build-qt-windows.sh: could not fetch the $source_package $version source" >&2
    exit 1
}
(cd "$work" && dpkg-source --no-check -x ./*.dsc src >"$work/dpkg-source.log" 2>&1) || {
    cat "$work/dpkg-source.log" >&2
    exit 1
}

step "2/4 configuring (jobs: $jobs)"
host_cmake=$(dirname "$(dirname "$(dpkg -L qt6-base-dev | grep '/cmake/Qt6/Qt6Config.cmake$' | head -n 1)")")
# shellcheck disable=SC2086
cmake -S "$work/src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" \
    $options >"$work/configure.log" 2>&1 || {
    tail -n 60 "$work/configure.log" >&2
    exit 1
}

step "3/4 building"
# Ninja's status line, one line every 10 % of the steps; the compiler's
# output goes to the log.
cmake --build "$work/build" --parallel "$jobs" 2>&1 | awk -v logfile="$work/build.log" '
    /^\[[0-9]+\/[0-9]+\]/ {
        gsub(/[][]/, "", $1); split($1, n, "/"); tenth = int(10 * n[1] / n[2]);
        if (tenth > shown) { shown = tenth; printf "[qt-windows] %d%% (%s steps)\n", 10 * tenth, n[1] "/" n[2] > "/dev/stderr" }
        next }
    { print > logfile }' || true
# awk hides ninja's status: look at the result itself.
if ! cmake --build "$work/build" --parallel "$jobs" >"$work/build-check.log" 2>&1; then
    tail -n 60 "$work/build-check.log" >&2
    exit 1
fi

step "4/4 installing into $prefix"
rm -rf "$prefix"
cmake --install "$work/build" >"$work/install.log" 2>&1 || {
    tail -n 30 "$work/install.log" >&2
    exit 1
}
echo "$version $key" >"$prefix/.complete"
step "done: $(du -sh "$prefix" | cut -f1) in $prefix"
echo "$prefix"
