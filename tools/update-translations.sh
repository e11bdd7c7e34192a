#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Brings the window's English catalogue up to date with the texts of the
# layouts, the window and the platform layer (tr(), qt6-l10n-tools' lupdate);
# a new text comes in unfinished, for its English to be written in the file.
#   bash tools/update-translations.sh [TS_FILE]   (default resources/translations/nity_en.ts)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ts=$(realpath -m "${1:-$root/resources/translations/nity_en.ts}")
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
cd "$root"
"$lupdate" -silent -locations none -no-obsolete -source-language pl -target-language en \
  resources/KOd.ui resources/wzor.ui ui platform -ts "$ts"
