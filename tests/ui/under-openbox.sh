#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a window test on a virtual X screen of 1280x1024 under the openbox
# window manager, on the first free display. Exits 77 (skipped) with a message
# when Xvfb, xvfb-run or openbox is missing.
#   under-openbox.sh TEST [ARGUMENTS...]
for tool in xvfb-run Xvfb openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed (bash tools/install-deps.sh screenshots installs it)"
        exit 77
    fi
done
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" sh -c '
    openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
    "$@"
    status=$?
    kill $wm 2>/dev/null
    exit $status' sh "$@"
