#!/bin/sh
# SPDX-License-Identifier: MIT
# The window's English catalogue is complete: lupdate over the sources finds
# no text that the committed file lacks or holds in excess, and every text has
# its English.
#   translations_complete.sh SOURCE_DIR WORK_DIR
set -eu
committed="$1/resources/translations/nity_en.ts"
copy="$2/nity_en-updated.ts"
mkdir -p "$2"
cp "$committed" "$copy"
bash "$1/tools/update-translations.sh" "$copy"
if ! cmp -s "$committed" "$copy"; then
  echo "FAIL: $committed is not up to date with the sources (bash tools/update-translations.sh):"
  diff "$committed" "$copy" || true
  exit 1
fi
if grep -n 'type="unfinished"' "$committed"; then
  echo "FAIL: texts above have no English in $committed"
  exit 1
fi
echo "every text of the window has its English"
