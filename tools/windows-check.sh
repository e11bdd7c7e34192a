#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows check: cross-builds the core, nity-calc.exe and the core tests for
# 64-bit Windows (preset "windows", mingw-w64), runs the core tests under wine,
# and compares nity-calc.exe under wine with the Linux nity-calc (tools/compare-calculators.py),
# byte for byte and exit status, on batches, command-line cases and the report page.
# With --gui also the window on Windows (tools/windows-gui-check.sh: window
# tests, installer, the installed window), once Qt for Windows is built.
# Ends with one line: "N passed, M failed" (core tests plus compared cases,
# plus the window's checks with --gui).
set -euo pipefail
cd "$(dirname "$0")/.."
gui=0
[ "${1:-}" = "--gui" ] && gui=1

packages=(cmake make g++ g++-mingw-w64-x86-64-posix googletest nlohmann-json3-dev wine wine64 python3)
bash tools/apt-install.sh "${packages[@]}"
jobs=${JOBS:-$(nproc)}

echo "== Cross-build (preset windows)"
cmake --preset windows --log-level=WARNING >/dev/null
if ! cmake --build --preset windows -j "$jobs" -- --no-print-directory >"$PWD/build/windows/build.log" 2>&1; then
  grep -E 'error|Error' build/windows/build.log | head -20
  echo "0 passed, 1 failed"
  exit 1
fi
echo "== Linux calculator for reference"
reference=build/windows/linux
cmake -S . -B "$reference" --log-level=WARNING -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ \
  -DNITY_CORE_ONLY=ON -DNITY_BENCH=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$reference" -j "$jobs" --target nity-calc -- --no-print-directory >/dev/null

# Wine without a display, in its own prefix inside the build tree; no Mono or Gecko prompts.
unset DISPLAY WAYLAND_DISPLAY
# Nothing for the desktop (menus, icons) written into the home folder.
export WINEDEBUG=-all WINEPREFIX="$PWD/build/windows/wineprefix" WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
export XDG_DATA_HOME=$PWD/build/windows/xdg/data XDG_CONFIG_HOME=$PWD/build/windows/xdg/config
mkdir -p "$WINEPREFIX"
wineserver -k 2>/dev/null || true  # this prefix is the check's own
wineserver -p                      # one server for all the runs below
trap 'wineserver -k 2>/dev/null || true' EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "== First start of wine in $WINEPREFIX"
  wineboot --init >/dev/null 2>&1
fi

echo "== Core tests under wine"
work=build/windows/check
rm -rf "$work" && mkdir -p "$work"
for suite in core cli; do
  wine build/windows/tests/$suite/$suite-tests.exe --gtest_output="xml:$work/$suite-tests.xml" >"$work/$suite-tests.log" 2>&1 || true
done

echo "== nity-calc.exe under wine against Linux nity-calc"
read -r tests_passed tests_failed < <(python3 - "$work" <<'PY'
import sys, xml.etree.ElementTree as ET
work = sys.argv[1]
passed = failed = 0
for suite in ("core", "cli"):
  try:
    for case in ET.parse(f"{work}/{suite}-tests.xml").iter("testcase"):
        if case.find("failure") is not None:
            failed += 1
            print("core test failed:", case.get("classname") + "." + case.get("name"), file=sys.stderr)
        elif case.get("result", "completed") == "completed" and case.get("status", "run") == "run":
            passed += 1
  except (OSError, ET.ParseError):
    failed += 1
    print(f"{suite}-tests.exe gave no result; see {work}/{suite}-tests.log", file=sys.stderr)
print(passed, failed)
PY
)
status=0
python3 tools/compare-calculators.py --work "$work" --reference "$reference/cli/nity-calc" \
  --candidate "wine build/windows/cli/nity-calc.exe" --prior "$tests_passed" "$tests_failed" | tee "$work/compare.log" ||
  status=$?
[ "$gui" = 1 ] || exit "$status"

wineserver -k 2>/dev/null || true
trap - EXIT
read -r passed _ failed _ < <(grep -E '^[0-9]+ passed, [0-9]+ failed$' "$work/compare.log" | tail -1 || echo "0 passed, 1 failed")
echo "== The window on Windows (tools/windows-gui-check.sh)"
bash tools/windows-gui-check.sh --shots "${NITY_SHOTS:-build/windows-gui/check}" | tee "$work/gui.log" || true
if read -r p _ f _ < <(grep -E '^[0-9]+ passed, [0-9]+ failed$' "$work/gui.log" | tail -1); then
  passed=$((passed + p)) failed=$((failed + f))
else
  failed=$((failed + 1))
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
