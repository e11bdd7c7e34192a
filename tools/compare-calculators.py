#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Compares two builds of nity-calc, byte for byte and exit status: generated
batches (tools/calc-cases.py) with both separators, command-line cases, the
report page of case A and a batch file with CR LF line ends.

  compare-calculators.py --work DIR --reference CMD --candidate CMD [--cases N]

CMD is the program with anything it runs under ("/usr/bin/wine build/windows/cli/nity-calc.exe",
"qemu-aarch64 -L /usr/aarch64-linux-gnu build/arm/cli/nity-calc"); the tests
windows.compare-calculators and arm.compare-calculators run it. Ends with one
line: "N passed, M failed"; the exit status is 1 when anything failed.
"""
import argparse
import os
import shlex
import subprocess
import sys

parser = argparse.ArgumentParser()
parser.add_argument("--work", required=True)
parser.add_argument("--reference", required=True)
parser.add_argument("--candidate", required=True)
parser.add_argument("--cases", type=int, default=3000)
args = parser.parse_args()
reference, candidate = shlex.split(args.reference), shlex.split(args.candidate)
work = args.work
os.makedirs(work, exist_ok=True)
passed = failed = 0


def run(program, arguments, stdin):
    p = subprocess.run(program + arguments, input=stdin, capture_output=True)
    return p.stdout, p.stderr, p.returncode


def blocks(out):  # each batch case ends with one empty line
    return out.split(b"\n\n")


# Batches: every case compared on its own.
cases_script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "calc-cases.py")
for separator, name, count, seed in ((",", "comma", args.cases, 1), (".", "point", max(1, args.cases // 2), 2)):
    data = subprocess.run([sys.executable, cases_script, str(count), separator, str(seed)],
                          capture_output=True, check=True).stdout
    with open(f"{work}/{name}.txt", "wb") as f:
        f.write(data)
    ref = run(reference, ["--batch", "--decimal-separator", separator], data)
    cand = run(candidate, ["--batch", "--decimal-separator", separator], data)
    cases = data.count(b"\n")
    rb, cb = blocks(ref[0]), blocks(cand[0])
    same = sum(1 for i in range(cases) if i < len(rb) and i < len(cb) and rb[i] == cb[i])
    if len(rb) != len(cb) or ref[2] != cand[2] or ref[1] != cand[1]:
        same = min(same, cases - 1)  # the batch as a whole differs
    print(f"nity-calc --batch, separator '{separator}': {same} of {cases} cases identical")
    passed += same
    failed += cases - same
    for i in range(min(len(rb), len(cb))):
        if rb[i] != cb[i]:
            print(f"{name} case {i + 1} differs:\n  reference: {rb[i]!r}\n  candidate: {cb[i]!r}")
            break

# Command-line cases: stdout, stderr and exit status.
caseA = ["--plate", "St3S", "--rivet", "St3N", "--force", "100", "--thickness", "8", "--per-row", "2"]
runs = [
    caseA + ["--decimal-separator", ","],
    caseA + ["--decimal-separator", "."],
    caseA + ["--kind", "cover", "--decimal-separator", ","],
    ["--lang", "en"] + caseA + ["--format", "json", "--decimal-separator", "."],
    ["--plate", "#2", "--rivet", "#2", "--force=100", "--thickness", "8", "--per-row", "15", "--kind", "cover",
     "--decimal-separator", "."],
    ["--decimal-separator", ","],
    ["--force", "-100,5", "--decimal-separator", "."],
    ["--force", "ąę€😀", "--decimal-separator", ","],
    ["--force", "1E600", "--thickness", "8", "--decimal-separator", ","],
    ["--force", "1", "--thickness", "2", "--per-row", "1", "--plate", "15HGM", "--rivet", "#17",
     "--decimal-separator", "٫"],
    ["--force", "*", "--decimal-separator", ","],  # no wildcard expansion
    ["--plate", "ż"], ["--lang", "de"], ["--bogus"], ["--decimal-separator", "ab"], ["--decimal-separator", ""],
    ["--batch", "--force", "1"], ["--help"], ["--version"],
]
for arguments in runs:
    ref, cand = run(reference, arguments, b""), run(candidate, arguments, b"")
    if ref == cand:
        passed += 1
    else:
        failed += 1
        print(f"nity-calc {' '.join(arguments)} differs:\n  reference: {ref!r}\n  candidate: {cand!r}")

# The report page of case A, written by each build under the same name (the
# page's footer names its file), in a folder of its own.
pages = {}
for name, build in (("reference", reference), ("candidate", candidate)):
    os.makedirs(f"{work}/{name}", exist_ok=True)
    pages[name] = f"{work}/{name}/report.html"
ref = run(reference, caseA + ["--decimal-separator", ",", "--report", pages["reference"]], b"")
cand = run(candidate, caseA + ["--decimal-separator", ",", "--report", pages["candidate"]], b"")
try:
    with open(pages["reference"], "rb") as r, open(pages["candidate"], "rb") as c:
        same = ref == cand and r.read() == c.read()
except OSError:
    same = False
if same:
    passed += 1
else:
    failed += 1
    print(f"the report pages of case A differ ({work}/*/report.html)")

# Batch input from a file with CR LF line ends and no final line end.
data = b"100\t8\t2\tSt3S\tSt3N\tlap\r\n314\t20\t2\t35\t35\tcover\r\n100\t8\t2\tSt3S\tSt3N\tbutt"
arguments = ["--batch", "--decimal-separator", ","]
if run(reference, arguments, data) == run(candidate, arguments, data):
    passed += 1
else:
    failed += 1
    print("the CR LF batch differs")

print(f"{passed} passed, {failed} failed")
sys.exit(1 if failed else 0)
