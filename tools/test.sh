#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every test: installs what the tests need (tools/packages.txt), then builds and
# runs the test presets: release (labels core, cli, ui, x11, install, web) and
# sanitize; windows (the core and the calculator under wine) and arm (under
# qemu-aarch64) when their cross tools are installed, or installed first with
# --cross; windows-gui (the window and the installer under wine) when Qt for
# Windows is already built, which this never does.
#   [JOBS=N] bash tools/test.sh [--cross]
# JOBS: parallel build and test jobs (default: the number of processors).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
cross=false
[ "${1:-}" = --cross ] && cross=true

qt=$(bash tools/qt-windows.sh --prefix)
gui=false
[ -f "$qt/nity-recipe" ] && gui=true
purposes=(test)
$cross && purposes+=(windows arm)
$gui && purposes+=(windows-gui)
bash tools/install-deps.sh "${purposes[@]}"

failed=()
# One preset configured, built and its tests run; a failure is remembered and the next preset runs.
preset() {
  local name=$1
  echo "== Preset $name"
  if cmake --preset "$name" >/dev/null && cmake --build --preset "$name" -j "$jobs" &&
     ctest --preset "$name" -j "$jobs"; then
    return
  fi
  failed+=("$name")
}

preset release
preset sanitize
for cross_preset in windows arm; do
  if bash tools/install-deps.sh --check "$cross_preset"; then
    preset "$cross_preset"
  else
    echo "Preset $cross_preset skipped: its cross tools are not installed (bash tools/test.sh --cross installs them)"
  fi
done
if $gui; then
  preset windows-gui
else
  echo "Preset windows-gui skipped: no Qt for Windows in $qt (bash tools/qt-windows.sh builds it)"
fi

if [ ${#failed[@]} -gt 0 ]; then
  echo "Failed presets: ${failed[*]}"
  exit 1
fi
echo "All presets passed"
