#!/usr/bin/env bash
# The Windows check: cross-builds the core, nity-calc.exe and the core tests for
# 64-bit Windows (preset "windows", mingw-w64), runs the core tests under wine,
# and compares nity-calc.exe under wine with the Linux nity-calc, byte for byte
# and exit status, on generated batches and on command-line cases.
# Ends with one line: "N passed, M failed" (core tests plus compared cases).
set -euo pipefail
cd "$(dirname "$0")/.."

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
export WINEDEBUG=-all WINEPREFIX="$PWD/build/windows/wineprefix" WINEDLLOVERRIDES="mscoree,mshtml="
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
wine build/windows/tests/core/core-tests.exe --gtest_output="xml:$work/core-tests.xml" >"$work/core-tests.log" 2>&1 || true

echo "== nity-calc.exe under wine against Linux nity-calc"
python3 tools/calc-cases.py 3000 , 1 >"$work/comma.txt"
python3 tools/calc-cases.py 1500 . 2 >"$work/point.txt"

python3 - "$work" "$reference/cli/nity-calc" build/windows/cli/nity-calc.exe <<'PY'
import subprocess, sys, xml.etree.ElementTree as ET
work, linux, windows = sys.argv[1:4]
passed = failed = 0

try:
    for case in ET.parse(f"{work}/core-tests.xml").iter("testcase"):
        if case.find("failure") is not None:
            failed += 1
            print("core test failed:", case.get("classname") + "." + case.get("name"))
        elif case.get("result", "completed") == "completed" and case.get("status", "run") == "run":
            passed += 1
except (OSError, ET.ParseError):
    failed += 1
    print(f"core-tests.exe gave no result; see {work}/core-tests.log")

def run(program, args, stdin):
    p = subprocess.run(program + args, input=stdin, capture_output=True)
    return p.stdout, p.stderr, p.returncode

def blocks(out):  # each batch case ends with one empty line
    return out.split(b"\n\n")

# Batches: every case compared on its own.
for separator, name in ((",", "comma"), (".", "point")):
    data = open(f"{work}/{name}.txt", "rb").read()
    lin = run([linux], ["--batch", "--decimal-separator", separator], data)
    win = run(["wine", windows], ["--batch", "--decimal-separator", separator], data)
    cases = data.count(b"\n")
    lb, wb = blocks(lin[0]), blocks(win[0])
    same = sum(1 for i in range(cases) if i < len(lb) and i < len(wb) and lb[i] == wb[i])
    if len(lb) != len(wb) or lin[2] != win[2] or lin[1] != win[1]:
        same = min(same, cases - 1)  # the batch as a whole differs
    passed += same
    failed += cases - same
    for i in range(min(len(lb), len(wb))):
        if lb[i] != wb[i]:
            print(f"{name} case {i + 1} differs:\n  linux:   {lb[i]!r}\n  windows: {wb[i]!r}")
            break

# Command-line cases: stdout, stderr and exit status.
caseA = ["--plate", "St3S", "--rivet", "St3N", "--force", "100", "--thickness", "8", "--per-row", "2"]
runs = [
    caseA + ["--decimal-separator", ","],
    caseA + ["--decimal-separator", "."],
    caseA + ["--kind", "cover", "--decimal-separator", ","],
    ["--plate", "#2", "--rivet", "#2", "--force=100", "--thickness", "8", "--per-row", "15", "--kind", "cover",
     "--decimal-separator", "."],
    ["--decimal-separator", ","],
    ["--force", "-100,5", "--decimal-separator", "."],
    ["--force", "ąę€😀", "--decimal-separator", ","],
    ["--force", "1E600", "--thickness", "8", "--decimal-separator", ","],
    ["--force", "1", "--thickness", "2", "--per-row", "1", "--plate", "15HGM", "--rivet", "#17",
     "--decimal-separator", "٫"],
    ["--force", "*", "--decimal-separator", ","],  # no wildcard expansion
    ["--plate", "ż"], ["--bogus"], ["--decimal-separator", "ab"], ["--decimal-separator", ""],
    ["--batch", "--force", "1"], ["--help"], ["--version"],
]
for args in runs:
    lin, win = run([linux], args, b""), run(["wine", windows], args, b"")
    if lin == win:
        passed += 1
    else:
        failed += 1
        print(f"nity-calc {' '.join(args)} differs:\n  linux:   {lin!r}\n  windows: {win!r}")

# The report page of case A, written by each build.
lin = run([linux], caseA + ["--decimal-separator", ",", "--report", f"{work}/report-linux.html"], b"")
win = run(["wine", windows], caseA + ["--decimal-separator", ",", "--report", f"{work}/report-windows.html"], b"")
try:
    same = lin == win and open(f"{work}/report-linux.html", "rb").read() == open(f"{work}/report-windows.html", "rb").read()
except OSError:
    same = False
if same:
    passed += 1
else:
    failed += 1
    print(f"the report pages of case A differ ({work}/report-*.html)")

# Batch input from a file with CR LF line ends and no final line end.
data = b"100\t8\t2\tSt3S\tSt3N\tlap\r\n314\t20\t2\t35\t35\tcover\r\n100\t8\t2\tSt3S\tSt3N\tbutt"
lin, win = run([linux], ["--batch", "--decimal-separator", ","], data), run(["wine", windows], ["--batch", "--decimal-separator", ","], data)
passed, failed = (passed + 1, failed) if lin == win else (passed, failed + 1)

print(f"{passed} passed, {failed} failed")
sys.exit(1 if failed else 0)
PY
