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
set -eu
action=$1
export WINEPREFIX="$2"
shift 2
export WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko to offer, no desktop menu entries for what the tests make.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# A Russian Windows: Wine takes the ANSI code page 1251 from LC_ALL alone,
# whatever locales the machine has.
export LC_ALL=ru_RU.UTF-8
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
    ;;
stop)
    wineserver -k 2>/dev/null || true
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
