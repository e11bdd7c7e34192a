#!/usr/bin/env bash
# Builds everything and runs every test: the full build, then again under sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
jobs=$(nproc)

cmake --preset release
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

# The window on Windows under wine, when Qt for Windows is already built (never built here).
if [ -f "$(bash tools/qt-windows.sh --prefix)/nity-recipe" ]; then
  bash tools/windows-gui-check.sh
else
  echo "Windows window checks skipped: no Qt for Windows in $(bash tools/qt-windows.sh --prefix) (bash tools/qt-windows.sh builds it)"
fi
