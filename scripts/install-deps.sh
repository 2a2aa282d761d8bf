#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# Installs the Debian packages a target needs when they are missing.
# Usage: install-deps.sh run|test|windows|fuzz|format|bench
set -eu

build="cmake ninja-build make g++ pkgconf qt6-base-dev libfontconfig-dev libxcb1-dev fonts-liberation fonts-dejavu-core xdg-utils"
display="xvfb openbox imagemagick x11-utils"
# Qt for Windows from Debian's source, the MinGW compilers, Wine for the
# tests (and the locales Wine names files by), NSIS for the installer,
# Python for the icon group.
windows="python3 binutils-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix dpkg-dev wine wine64 fonts-wine nsis locales $display xdotool"
# The desktops users run, and a screen reader speaking through
# speech-dispatcher, for the end-to-end runs; installed without their
# recommendations (KWin's would bring the whole Plasma desktop).
desktops="mutter kwin-wayland kwin-x11 kwin-style-breeze xfwm4 xfce4-panel sway orca speech-dispatcher"
bare=""
case "${1:-run}" in
run) wanted="$build $display" ;;
test) wanted="$build $display xdotool xclip x11-xkb-utils dbus at-spi2-core python3-pyatspi \
    desktop-file-utils appstream binutils-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix dpkg-dev \
    qt6-base-private-dev qt6ct wmctrl python3-pil weston qt6-wayland lintian rpm \
    gtk-update-icon-cache hardinfo libxfce4ui-utils build-essential debhelper blhc rpmlint elfutils appstream-util reuse librsvg2-bin xz-utils clang-format \
    gnupg gpgv openssl osslsigncode unzip \
    $windows"
    bare="$desktops" ;;
windows) wanted="$build $windows" ;;
fuzz) wanted="$build clang libclang-rt-14-dev llvm" ;;
format) wanted="clang-format" ;;
bench) wanted="$build $display xdotool libx11-dev libxdamage-dev valgrind gsimplecal yad zenity" ;;
*) echo "install-deps.sh: unknown set '$1'" >&2; exit 2 ;;
esac

missing_of() {
    for package in "$@"; do
        status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
        case "$status" in
        *" installed") ;;
        *) printf ' %s' "$package" ;;
        esac
    done
}
# shellcheck disable=SC2086
missing=$(missing_of $wanted)
# shellcheck disable=SC2086
bare_missing=$(missing_of $bare)
[ -z "$missing$bare_missing" ] && exit 0

echo "Installing:$missing$bare_missing"
if [ "$(id -u)" -eq 0 ]; then
    sudo=""
elif command -v sudo >/dev/null 2>&1; then
    sudo="sudo"
else
    echo "Please install these Debian packages as root, then run make again:" >&2
    echo "  apt-get install$missing$bare_missing" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# apt's own output goes to a log, shown if it fails; the screen gets a line
# each tenth of the download and of the installation.
log=$(mktemp "${TMPDIR:-/tmp}/tarvelia-install-deps.XXXXXX")
fail() {
    echo "install-deps.sh: $1 failed; the end of $log:" >&2
    tail -n 25 "$log" >&2
    exit 1
}
echo "install-deps.sh: updating the package lists (log: $log)"
$sudo apt-get update -q >>"$log" 2>&1 || fail "apt-get update"
if [ -n "$bare_missing" ]; then
    echo "install-deps.sh: installing$bare_missing without their recommendations"
    # shellcheck disable=SC2086
    $sudo apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=900 $bare_missing >>"$log" 2>&1 ||
        fail "apt-get install"
fi
if [ -z "$missing" ]; then
    rm -f "$log"
    echo "install-deps.sh: installed$bare_missing"
    exit 0
fi
# shellcheck disable=SC2086
apt-get -qq --print-uris install -y $missing 2>/dev/null |
    awk '{ n++; bytes += $3 } END { printf "install-deps.sh: downloading %d packages, %.0f MB\n", n, bytes / 1048576 }'
# shellcheck disable=SC2086
{
    $sudo apt-get install -y -q -o DPkg::Lock::Timeout=900 -o APT::Status-Fd=3 $missing 3>&1 >>"$log" 2>&1
    echo $? >"$log.status"
} | awk -F: '
    /^dlstatus:/ { p = int($3); if (p >= dl + 10) { dl = p - p % 10; printf "install-deps.sh: downloaded %d%%\n", dl; fflush() } }
    /^pmstatus:/ { p = int($3); if (p >= pm + 10) { pm = p - p % 10; printf "install-deps.sh: installed %d%% (%s)\n", pm, $4; fflush() } }'
status=$(cat "$log.status")
rm -f "$log.status"
[ "$status" -eq 0 ] || fail "apt-get install"
rm -f "$log"
echo "install-deps.sh: installed$missing"
