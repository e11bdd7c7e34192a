#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up cost of nity against a bare Qt window of the same size that shows one
# label of text, each run from process start to its first responsive moment: the
# first window shown and painted, then a queued call, where the process ends
# without its shutdown (tools/startup/: a preloaded hook; neither program is
# changed). Prints, with their ratios:
#   instructions (valgrind --tool=callgrind, repeatable), offscreen;
#   wall time offscreen and under Xvfb (display $STARTUP_DISPLAY, default :25),
#   interleaved pairs (which of the two runs first alternates), the median
#   ratio with its min and max;
#   peak memory (max RSS), offscreen.
# Uses the release build.
#   tools/startup-cost.sh [PAIRS]   (default 11 pairs for each wall figure)
# Both start as on a fresh account: an empty settings folder (nity would
# otherwise start in the language a user's settings remember).
set -euo pipefail
cd "$(dirname "$0")/.."
pairs=${1:-11}
display=${STARTUP_DISPLAY:-:25}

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
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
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

# Nanoseconds of one run of a command.
wallOnce() {  # command
  local start end
  start=$(date +%s%N)
  # shellcheck disable=SC2086
  LD_PRELOAD="$hook" $1 >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(( end - start ))
}
# One run of each command, taken in turns: one line "a b" per pair. Every
# other pair runs b first, so that neither gains from following the other.
wallPairs() {  # a-command b-command
  for ((i = 0; i < pairs + 1; i++)); do  # the first pair warms the caches and is dropped
    local a b
    if ((i % 2 == 0)); then
      a=$(wallOnce "$1"); b=$(wallOnce "$2")
    else
      b=$(wallOnce "$2"); a=$(wallOnce "$1")
    fi
    [ "$i" -gt 0 ] && echo "$a $b"
  done
}
spread() {  # pairs on stdin -> "median (min .. max)" of a/b
  python3 -c '
import statistics, sys
r = [int(a) / int(b) for a, b in (l.split() for l in sys.stdin)]
print(f"{statistics.median(r):.3f} (min {min(r):.3f}, max {max(r):.3f}, {len(r)} pairs)")'
}

nityIr=$(instructions nity "${nity[@]}")
bareIr=$(instructions bare "${bare[@]}")
read -r nityKb bareKb < <(peakMemory "${nity[*]}" "${bare[*]}")
wallOffscreen=$(wallPairs "${nity[*]}" "${bare[*]}" | spread)

# Under a virtual X server, as a person's desktop runs it.
wallXvfb="not measured (Xvfb missing)"
if command -v Xvfb >/dev/null; then
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$XDG_CONFIG_HOME"' EXIT
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
  wallXvfb=$(QT_QPA_PLATFORM=xcb DISPLAY=$display wallPairs "${nity[*]}" "${bare[*]}" | spread)
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
fi

ratio() { python3 -c "print(f'{$1 / $2:.3f}')"; }
echo "bare window with one label: ${width}x${height}; both counted to their first responsive moment"
printf 'instructions:     nity %s, bare window %s, ratio %s\n' "$nityIr" "$bareIr" "$(ratio "$nityIr" "$bareIr")"
printf 'wall, offscreen:  ratio %s\n' "$wallOffscreen"
printf 'wall, Xvfb:       ratio %s\n' "$wallXvfb"
printf 'peak memory:      nity %s kB, bare window %s kB, ratio %s\n' "$nityKb" "$bareKb" "$(ratio "$nityKb" "$bareKb")"
