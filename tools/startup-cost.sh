#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up cost of nity against a bare Qt window of the same size, both on the
# offscreen platform, each run from process start until its first window has
# been shown and painted, then through its normal exit (tools/startup/: a
# preloaded hook quits the event loop; neither program is changed):
#   instructions (valgrind --tool=callgrind, repeatable) and peak memory (max RSS).
# Prints both figures and their ratios. Uses the release build.
set -euo pipefail
cd "$(dirname "$0")/.."

command -v valgrind >/dev/null || { echo "needs valgrind (apt-get install valgrind)" >&2; exit 2; }
[ -f build/release/CMakeCache.txt ] || cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-$(nproc)}" --target nity bare-window exit-after-show >/dev/null

out=build/release/startup-cost
mkdir -p "$out"
# One 1920x1080 screen at 96 dpi, as the window tests use: offscreen's own default
# screen (800x600) is narrower than the window, which would then be shown made
# smaller, with a scroll bar, and no longer the size of the bare window.
export QT_QPA_PLATFORM="offscreen:configfile=$PWD/tests/ui/screens/1920x1080.json" XDG_RUNTIME_DIR="$PWD/$out/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
hook="$PWD/build/release/tools/startup/libexit-after-show.so"

# The main window's outer size, as its layout stores it.
read -r width height < <(python3 - resources/KOd.ui <<'PY'
import sys, xml.etree.ElementTree as ET
rect = next(p for p in ET.parse(sys.argv[1]).getroot().iter("property") if p.get("name") == "outerGeometry").find("rect")
print(rect.findtext("width"), rect.findtext("height"))
PY
)
nity=(build/release/ui/nity)
bare=(build/release/tools/startup/bare-window "$width" "$height")

instructions() {  # name command...
  local name=$1; shift
  LD_PRELOAD="$hook" valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.$name" "$@" 2>"$out/valgrind.$name.log" >/dev/null
  sed -n 's/^summary: *//p' "$out/callgrind.$name"
}
peakMemory() {  # runs... -> the smallest max RSS of each command over nine runs, taken in turns, kB
  local -a best=()
  for _ in 1 2 3 4 5 6 7 8 9; do
    local i=0
    for command in "$@"; do
      local kb
      # shellcheck disable=SC2086
      kb=$(LD_PRELOAD="$hook" /usr/bin/time -f %M $command 2>&1 >/dev/null | tail -1)
      if [ -z "${best[$i]:-}" ] || [ "$kb" -lt "${best[$i]}" ]; then best[$i]=$kb; fi
      i=$((i + 1))
    done
  done
  echo "${best[@]}"
}

nityIr=$(instructions nity "${nity[@]}")
bareIr=$(instructions bare "${bare[@]}")
read -r nityKb bareKb < <(peakMemory "${nity[*]}" "${bare[*]}")

ratio() { python3 -c "print(f'{$1 / $2:.3f}')"; }
echo "bare window: ${width}x${height}"
printf 'instructions: nity %s, bare window %s, ratio %s (target <= 1.8)\n' "$nityIr" "$bareIr" "$(ratio "$nityIr" "$bareIr")"
printf 'peak memory:  nity %s kB, bare window %s kB, ratio %s (target <= 1.25)\n' "$nityKb" "$bareKb" "$(ratio "$nityKb" "$bareKb")"
