#!/usr/bin/env python3
"""Writes a fixed, repeatable set of valid nity-calc --batch lines (for benchmarks
and output comparisons): python3 tools/batch-cases.py [COUNT] [SEPARATOR] > cases.txt

Each line: force, thickness, per-row, plate, rivet, kind. Both lists hold a
grade (names and #N positions), so every case runs to its end; forces and
thicknesses are written with up to three fraction digits, some with exponents.
"""
import random
import sys

PLATES = ["St0S", "St3S", "St4S", "St5", "St6", "St7", "10", "15", "20", "25", "35", "45", "55",
          "15H", "20H", "20HG", "15HGM"]
RIVETS = ["St0N", "St3N", "St4N"] + PLATES[3:]


def number(rng, low, high, sep):
    value = rng.uniform(low, high)
    digits = rng.choice([0, 1, 2, 3])
    text = f"{value:.{digits}f}".replace(".", sep)
    if rng.random() < 0.05:
        mantissa, exponent = f"{value:.3e}".split("e")
        text = mantissa.replace(".", sep) + "E" + str(int(exponent))
    return text


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 200000
    sep = sys.argv[2] if len(sys.argv) > 2 else ","
    rng = random.Random(20261222)
    out = []
    for _ in range(count):
        row = rng.randrange(17)
        plate = PLATES[row] if rng.random() < 0.8 else f"#{row + 1}"
        rivet = RIVETS[rng.randrange(17)]
        out.append("\t".join([number(rng, 1, 2000, sep), number(rng, 1, 60, sep), str(rng.randrange(1, 12)),
                              plate, rivet, rng.choice(["lap", "cover"])]))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
