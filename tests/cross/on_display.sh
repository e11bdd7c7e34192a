#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a command on a virtual X screen of its own (Xvfb, 1280x1024): the server
# takes the first free display itself (-displayfd), so tests may start their
# screens at once; wine's programs need one even on Qt's offscreen platform.
#   on_display.sh COMMAND [ARGUMENTS...]
set -eu
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (xvfb)"; exit 1; }
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$server" 2>/dev/null || { cat "$work/xvfb.log"; exit 1; }
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb gave no display"; exit 1; }
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY
unset WAYLAND_DISPLAY
status=0
"$@" || status=$?
exit "$status"
