#!/usr/bin/python3
"""The WebAssembly build gives nity-calc's texts byte for byte on generated cases.

    wasm_batch_test.py --node-module nity-node.js --calc NITY_CALC --cases tools/batch-cases.py

Runs the same batch lines through nity-calc and through the binding under node,
with a comma and with a point as the separator. Exits 77 (skipped) without node.
"""
import argparse
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--node-module", required=True)
    parser.add_argument("--calc", required=True)
    parser.add_argument("--cases", required=True)
    parser.add_argument("--count", default="3000")
    args = parser.parse_args()
    node = shutil.which("node") or shutil.which("nodejs")
    if node is None:
        print("Skipped: node is missing (apt-get install nodejs)")
        return 77
    if not os.path.exists(args.node_module):
        print(f"Skipped: no WebAssembly build at {args.node_module} (emscripten missing?)")
        return 77
    failed = 0
    for separator in (",", "."):
        cases = subprocess.run([sys.executable, args.cases, "--edges", args.count, separator],
                               capture_output=True, check=True).stdout
        native = subprocess.run([args.calc, "--batch", "--decimal-separator", separator], input=cases,
                                capture_output=True, check=True).stdout
        wasm = subprocess.run([node, os.path.join(HERE, "wasm_batch.js"), args.node_module, separator],
                              input=cases, capture_output=True, check=True).stdout
        native_cases = native.rstrip(b"\n").split(b"\n\n")
        wasm_cases = wasm.rstrip(b"\n").split(b"\n\n")
        differ = [i for i, (a, b) in enumerate(zip(native_cases, wasm_cases)) if a != b]
        lines = cases.decode("utf-8").splitlines()
        for i in differ[:5]:
            print(f"case {lines[i]!r} differs:\n{native_cases[i].decode()}\n--- WebAssembly:\n{wasm_cases[i].decode()}")
        same = len(native_cases) == len(wasm_cases) == len(lines) and native == wasm
        print(f"separator '{separator}': {len(lines)} cases, {len(differ)} differ, "
              f"outputs {'identical' if same else 'NOT identical'}")
        failed += not same
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
