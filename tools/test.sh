#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything and runs every test: the full build, then again under sanitizers.
# JOBS: parallel build and test jobs (default: the number of processors).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh --screenshots  # Xvfb and openbox for the window test on an X server
jobs=${JOBS:-$(nproc)}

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
