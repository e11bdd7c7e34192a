#!/bin/sh
# SPDX-License-Identifier: MIT
# Makes the build's own wine prefix ($WINEPREFIX) before the tests start their
# programs in it, so that they do not all make it at once. With --gui also
# wine's own faces (Tahoma, the message font; Marlett, the caption buttons),
# which this wine does not find in fonts-wine's folder by itself, and the
# comma as the decimal separator, as with Polish regional settings.
#   wine_prefix.sh [--gui]
set -eu
: "${WINEPREFIX:?the test preset sets WINEPREFIX}"
mkdir -p "$WINEPREFIX"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot --init >/dev/null 2>&1 || true
    wineserver -w  # the prefix is written by the time the server ends
fi
[ -f "$WINEPREFIX/system.reg" ] || { echo "wineboot made no prefix in $WINEPREFIX"; exit 1; }
if [ "${1:-}" = --gui ]; then
    cp -n /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    wine reg add 'HKCU\Control Panel\International' /v sDecimal /d , /f >/dev/null 2>&1
fi
wineserver -w
