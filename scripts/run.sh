#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# Starts Tarvelia. With no display, starts it on a virtual X display with a
# window manager, writes a screenshot and keeps it running until interrupted.
set -eu
binary="$1"
shot="$2"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$binary"
fi

app="" wm="" xserver=""
work=$(mktemp -d)
cleanup() {
    for pid in $app $wm $xserver; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

exec 3>"$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xserver=$!
for _ in $(seq 50); do
    [ -s "$work/displayfd" ] && break
    sleep 0.1
done
[ -s "$work/displayfd" ] || { echo "Xvfb did not start." >&2; exit 1; }
DISPLAY=":$(cat "$work/displayfd")"
export DISPLAY
openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5
"$binary" &
app=$!
sleep 2
import -window root "$shot"
echo "No display here: Tarvelia runs on the virtual display $DISPLAY."
echo "Screenshot of its window: $shot"
echo "Press Ctrl+C to stop."
wait $app
