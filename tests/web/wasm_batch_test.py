#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The WebAssembly build gives nity-calc's texts byte for byte on generated cases.

    wasm_batch_test.py --node-module nity-node.js --calc NITY_CALC --cases tools/calc-cases.py

Generates batch lines (with a comma and with a point as the separator), runs them
through nity-calc, and runs every line that nity-calc takes as a case through the
binding under node; the two outputs must be the same bytes. Exits 77 (skipped)
without node or without the WebAssembly build.
"""
import argparse
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# Typed texts beyond ASCII, whose UTF-8 bytes the page writes into the core
# itself: two-, three- and four-byte characters (the last two UTF-16 units in
# the events' lengths), in every text field.
BEYOND_ASCII = "".join(f"{force}\t{thickness}\t{per_row}\tSt3S\tSt3N\t{kind}\n" for force, thickness, per_row, kind in [
    ("1,5ł", "8", "2", "lap"),
    ("１００", "8", "2", "cover"),
    ("100", "8😀", "2", "lap"),
    ("100", "8", "2€", "lap"),
    ("😀x😀", "8", "2", "cover"),
    ("100", "ż", "😀", "lap"),
]).encode("utf-8")


def cases_of(output):
    """nity-calc --batch output, one entry per input line (each case ends with an empty line)."""
    return output.rstrip(b"\n").split(b"\n\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--node-module", required=True)
    parser.add_argument("--calc", required=True)
    parser.add_argument("--cases", required=True)
    parser.add_argument("--count", default="4000")
    args = parser.parse_args()
    node = shutil.which("node") or shutil.which("nodejs")
    if node is None:
        print("Skipped: node is missing (apt-get install nodejs)")
        return 77
    if not os.path.exists(args.node_module):
        print(f"Skipped: no WebAssembly build at {args.node_module} (emscripten missing?)")
        return 77
    failed = 0
    for seed, separator in ((1, ","), (2, ".")):
        generated = subprocess.run([sys.executable, args.cases, args.count, separator, str(seed)],
                                   capture_output=True, check=True).stdout + BEYOND_ASCII
        native_all = subprocess.run([args.calc, "--batch", "--decimal-separator", separator], input=generated,
                                    capture_output=True, check=True).stdout
        lines = generated.decode("utf-8").split("\n")[:-1]
        native_all = cases_of(native_all)
        if len(native_all) != len(lines):
            print(f"nity-calc gave {len(native_all)} cases for {len(lines)} lines")
            return 1
        # Lines the calculator refuses as malformed are no cases for the page.
        taken = [i for i, out in enumerate(native_all) if not out.startswith(b"invalid\t")]
        cases = "".join(lines[i] + "\n" for i in taken).encode("utf-8")
        native = b"".join(native_all[i] + b"\n\n" for i in taken)
        wasm = subprocess.run([node, os.path.join(HERE, "wasm_batch.js"), args.node_module, separator],
                              input=cases, capture_output=True, check=True).stdout
        wasm_cases = cases_of(wasm)
        differ = [i for i, (a, b) in enumerate(zip(cases_of(native), wasm_cases)) if a != b]
        for i in differ[:5]:
            print(f"case {lines[taken[i]]!r} differs:\n{native_all[taken[i]].decode()}\n--- WebAssembly:\n"
                  f"{wasm_cases[i].decode()}")
        same = native == wasm
        print(f"separator '{separator}': {len(taken)} cases ({len(lines) - len(taken)} malformed lines left out), "
              f"{len(differ)} differ, outputs {'identical' if same else 'NOT identical'}")
        failed += not same
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
