#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# Starts Tarvelia. With no display, starts it on a virtual X display with a
# window manager, writes a screenshot and keeps it running until interrupted.
set -eu
binary="$1"
shot="$2"

# Ctrl+C stops it quietly: the terminal sends SIGINT to the whole process
# group, so the X server, the window manager and the program run in
# sessions of their own, and the program ends before its display does.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    trap 'exit 0' INT
    "$binary" || status=$?
    exit "${status:-0}"
fi

app="" wm="" xserver=""
work=$(mktemp -d)
stop() {
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
cleanup() {
    stop "$app"
    stop "$wm"
    stop "$xserver"
    rm -rf "$work"
}
trap cleanup EXIT
trap 'echo; exit 0' INT
trap 'exit 143' TERM

exec 3>"$work/displayfd"
setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xserver=$!
exec 3>&-
for _ in $(seq 50); do
    [ -s "$work/displayfd" ] && break
    sleep 0.1
done
[ -s "$work/displayfd" ] || { echo "Xvfb did not start." >&2; exit 1; }
DISPLAY=":$(cat "$work/displayfd")"
export DISPLAY
setsid openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5
setsid "$binary" &
app=$!
sleep 2
import -window root "$shot"
echo "No display here: Tarvelia runs on the virtual display $DISPLAY."
echo "Screenshot of its window: $shot"
echo "Press Ctrl+C to stop."
status=0
wait "$app" || status=$?
app=""
exit "$status"
