#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# Installs the Debian packages a target needs when they are missing.
# Usage: install-deps.sh run|test|bench
set -eu

build="cmake make g++ qt6-base-dev fonts-liberation fonts-dejavu-core xdg-utils"
display="xvfb openbox imagemagick x11-utils"
case "${1:-run}" in
run) wanted="$build $display" ;;
test) wanted="$build $display xdotool dbus at-spi2-core python3-pyatspi \
    desktop-file-utils appstream binutils-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix dpkg-dev \
    qt6-base-private-dev qt6ct wmctrl python3-pil weston qt6-wayland lintian rpm \
    hardinfo libxfce4ui-utils" ;;
fuzz) wanted="$build clang libclang-rt-14-dev" ;;
bench) wanted="$build $display xdotool libx11-dev libxdamage-dev gsimplecal yad zenity" ;;
*) echo "install-deps.sh: unknown set '$1'" >&2; exit 2 ;;
esac

missing=""
for package in $wanted; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    case "$status" in
    *" installed") ;;
    *) missing="$missing $package" ;;
    esac
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
    sudo=""
elif command -v sudo >/dev/null 2>&1; then
    sudo="sudo"
else
    echo "Please install these Debian packages as root, then run make again:" >&2
    echo "  apt-get install$missing" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
# shellcheck disable=SC2086
$sudo apt-get install -y -qq $missing
