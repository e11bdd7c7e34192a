#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes batch input for nity-calc: COUNT cases, one per line, the same for a given seed.

  calc-cases.py COUNT SEPARATOR [SEED]      mixed cases, for comparing outputs
  calc-cases.py --valid [COUNT] [SEPARATOR] valid cases only, for the benchmarks

Most lines are well formed (six TAB-separated fields) with numbers in the shapes
people type and the edges of the text forms: long digit strings, large and tiny
exponents, blanks, hex counts, the other separator, non-ASCII letters. A few are
malformed (wrong field count, unknown grade or kind); some end in CR LF.
"""
import random
import sys

PLATES = ["St0S", "St3S", "St4S", "St5", "St6", "St7", "10", "15", "20", "25", "35",
          "45", "55", "15H", "20H", "20HG", "15HGM"]
RIVETS = ["St0N", "St3N", "St4N"] + PLATES[3:]
ODD_TEXTS = ["", " ", ",", ".", "-,", "+", "-", "E3", "1E", "1e+", "abc", "1 000", "\u0105",
             "12,5,0", "1E5000", "1E600", "-1E600", "1E-400", "1e4933", "1e-4951", "0x10",
             "$A", "\u00bd", "1\u00a0000", "\t1", "NaN", "inf"]


def number(rnd, sep):
    """A real number text: mostly plausible, sometimes at an edge of the format."""
    shape = rnd.random()
    if shape < 0.05:
        return rnd.choice(ODD_TEXTS)
    if shape < 0.10:
        return ("." if sep == "," else ",").join(str(rnd.randint(0, 999)) for _ in range(2))
    digits = rnd.choice([1, 1, 2, 2, 3, 3, 3, 4, 4, 5, 6, 8, 15, 17, 19, 20, 25, 40])
    mantissa = "".join(rnd.choice("0123456789") for _ in range(digits)).lstrip("0") or "0"
    point = rnd.randint(0, len(mantissa))
    text = mantissa[:point] + (sep if point < len(mantissa) or rnd.random() < 0.1 else "") + mantissa[point:]
    if rnd.random() < 0.2:
        exponent = rnd.choice([rnd.randint(-30, 30), rnd.randint(-5000, 5000), rnd.randint(-330, 330)])
        text += rnd.choice("Ee") + ("+" if exponent >= 0 and rnd.random() < 0.3 else "") + str(exponent)
    if rnd.random() < 0.15:
        text = rnd.choice("+-") + text
    if rnd.random() < 0.05:
        text = " " * rnd.randint(1, 3) + text + " " * rnd.randint(0, 2)
    return text


def whole(rnd):
    shape = rnd.random()
    if shape < 0.08:
        return rnd.choice(["", "-", "+", "2 ", " 2", "002", "-0", "2,0", "2.0", "$ff", "$FFFFFFFF",
                           "$100000000", "-$10", "x10", "0X10", "2147483647", "-2147483648",
                           "2147483648", "- 2", "\u0105"])
    return str(rnd.choice([rnd.randint(0, 6), rnd.randint(-3, 40), rnd.randint(0, 100000)]))


def grade(rnd, names, others):
    shape = rnd.random()
    if shape < 0.80:
        return rnd.choice(names)
    if shape < 0.85:
        return "Inny"
    if shape < 0.97:
        return "#" + str(rnd.randint(-2, 18))
    return rnd.choice(others + ["inny", "#", "#3x", "St3", "\u0105"])


def line(rnd, sep):
    fields = [number(rnd, sep), number(rnd, sep), whole(rnd), grade(rnd, PLATES, RIVETS[:3]),
              grade(rnd, RIVETS, PLATES[:3]), rnd.choice(["lap"] * 30 + ["cover"] * 30 + ["butt", "Lap", ""])]
    if rnd.random() < 0.02:
        fields = fields[:rnd.randint(0, 5)] if rnd.random() < 0.5 else fields + ["x"]
    text = "\t".join(fields)
    return text + ("\r\n" if rnd.random() < 0.2 else "\n")


def valid_number(rnd, low, high, sep):
    value = rnd.uniform(low, high)
    digits = rnd.choice([0, 1, 2, 3])
    text = f"{value:.{digits}f}".replace(".", sep)
    if rnd.random() < 0.05:
        mantissa, exponent = f"{value:.3e}".split("e")
        text = mantissa.replace(".", sep) + "E" + str(int(exponent))
    return text


def valid_cases(count, sep):
    """Cases that all run to their end: a grade in both lists (names and #N
    positions), forces and thicknesses with up to three fraction digits, some
    with exponents."""
    rnd = random.Random(20261222)
    out = []
    for _ in range(count):
        row = rnd.randrange(17)
        plate = PLATES[row] if rnd.random() < 0.8 else f"#{row + 1}"
        rivet = RIVETS[rnd.randrange(17)]
        out.append("\t".join([valid_number(rnd, 1, 2000, sep), valid_number(rnd, 1, 60, sep),
                              str(rnd.randrange(1, 12)), plate, rivet, rnd.choice(["lap", "cover"])]))
    sys.stdout.write("\n".join(out) + "\n")


def main():
    if sys.argv[1:2] == ["--valid"]:
        valid_cases(int(sys.argv[2]) if len(sys.argv) > 2 else 200000, sys.argv[3] if len(sys.argv) > 3 else ",")
        return
    count, sep = int(sys.argv[1]), sys.argv[2]
    rnd = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    out = sys.stdout.buffer
    for _ in range(count):
        out.write(line(rnd, sep).encode("utf-8"))


if __name__ == "__main__":
    main()
