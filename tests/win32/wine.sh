#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT
#
# Wine for the tests, always in the build's own prefix.
# Usage: wine.sh setup PREFIX            make a fresh prefix
#        wine.sh stop PREFIX             end its wineserver and every process in it
#        wine.sh run PREFIX DLLDIRS PLUGINS PROGRAM ARGS...
#                                        run a program, its DLLs found in the
#                                        "|"-separated Windows folders DLLDIRS
#        wine.sh test PREFIX DLLDIRS PLUGINS PROGRAM ARGS...
#                                        the same for a QtTest program
#        wine.sh locale PREFIX           print the folder of the locale below
#                                        (for LOCPATH), made if need be
#        wine.sh fonts PREFIX            give a made prefix Windows' own fonts
set -eu
action=$1
export WINEPREFIX="$2"
shift 2
export WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko to offer, no desktop menu entries for what the tests make.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# The system's ANSI code page, which Wine takes from LC_ALL alone, whatever
# locales the machine has: 1251 (a Russian Windows, the default) or 1252
# (an English or German one), by TARVELIA_CODE_PAGE.
case "${TARVELIA_CODE_PAGE:-1251}" in
1251) export LC_ALL=ru_RU.UTF-8 ;;
1252) export LC_ALL=en_US.UTF-8 ;;
*)
    echo "wine.sh: no locale for code page $TARVELIA_CODE_PAGE" >&2
    exit 2
    ;;
esac
# Wine names files on the Unix side in the locale's character set, and
# without the locale itself it has none: a letter outside ASCII would name
# no file. The locale is compiled once into the user's cache (the machine's
# own set may lack it) and found there through LOCPATH.
locales="${XDG_CACHE_HOME:-$HOME/.cache}/tarvelia/locales"
if [ ! -d "$locales/$LC_ALL" ]; then
    mkdir -p "$locales"
    made=$(mktemp -d "$locales/.made.XXXXXX")
    localedef -i "${LC_ALL%%.*}" -f UTF-8 "$made/$LC_ALL" >"$made.log" 2>&1 || [ -f "$made/$LC_ALL/LC_CTYPE" ] || {
        cat "$made.log" >&2
        exit 1
    }
    # Another run may have made it meanwhile: either copy serves.
    mv -T "$made/$LC_ALL" "$locales/$LC_ALL" 2>/dev/null || true
    rm -rf "$made" "$made.log"
fi
export LOCPATH="$locales"
# Debian's Wine finds none of its own fonts (fonts-wine) for a new prefix:
# its programs get the machine's free fonts alone, and no Tahoma or MS Sans
# Serif, which every Windows has. They go where Windows keeps its fonts.
windows_fonts() {
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
}
# The wineserver makes its folder in TMPDIR and leaves it there when it
# ends: beside the prefix, in the build tree, not in the run's own folder.
if [ "$action" != locale ]; then
    export TMPDIR="$WINEPREFIX.tmp"
    mkdir -p -m 0700 -- "$TMPDIR"
fi
case "$action" in
setup)
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    # The prefix is ready once its wineserver has ended.
    unset DISPLAY
    wine wineboot -i >"$WINEPREFIX.log" 2>&1 || { cat "$WINEPREFIX.log" >&2; exit 1; }
    # No X display: Wine's null graphics driver still gives windows and
    # message queues, which Qt's event loop needs even off screen.
    wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >>"$WINEPREFIX.log" 2>&1
    wineserver -w
    windows_fonts
    ;;
fonts)
    windows_fonts
    ;;
stop)
    wineserver -k 2>/dev/null || true
    ;;
locale)
    echo "$locales"
    ;;
run)
    WINEPATH=$(printf '%s' "$1" | tr '|' ';')
    export WINEPATH QT_PLUGIN_PATH="$2"
    shift 2
    [ -d "$WINEPREFIX" ] || { echo "wine.sh: no prefix $WINEPREFIX (run the wine.prefix test first)" >&2; exit 1; }
    exec wine "$@"
    ;;
test)
    # A QtTest program: under Wine its report reaches a file but not a pipe,
    # so it is written to one and shown from there.
    WINEPATH=$(printf '%s' "$1" | tr '|' ';')
    export WINEPATH QT_PLUGIN_PATH="$2"
    shift 2
    [ -d "$WINEPREFIX" ] || { echo "wine.sh: no prefix $WINEPREFIX (run the wine.prefix test first)" >&2; exit 1; }
    report=$(mktemp)
    trap 'rm -f "$report"' EXIT
    status=0
    wine "$@" -o "$report,txt" || status=$?
    cat "$report"
    [ -s "$report" ] || echo "wine.sh: $1 ended with status $status and wrote no report" >&2
    exit "$status"
    ;;
*)
    echo "wine.sh: unknown action $action" >&2
    exit 2
    ;;
esac
