#!/usr/bin/env python3
"""Writes a fixed, repeatable set of nity-calc --batch lines:

    python3 tools/batch-cases.py [COUNT] [SEPARATOR] > cases.txt
    python3 tools/batch-cases.py --edges [COUNT] [SEPARATOR] > cases.txt

Each line: force, thickness, per-row, plate, rivet, kind, separated by TABs.
Without --edges (for benchmarks): valid lines only; both lists hold a grade
(names and #N positions), so every case runs to its end; forces and thicknesses
are written with up to three fraction digits, some with exponents.
With --edges (for comparing machines and builds): the named cases of the tests
and one row per kind of failure first, then COUNT seeded variants with texts of
every shape the fields accept or refuse (blanks, signs, exponents, the other
separator, hexadecimal counts, subnormal to beyond the double range), every list
position from -1 to 17 and both joint kinds.
"""
import random
import sys

PLATES = ["St0S", "St3S", "St4S", "St5", "St6", "St7", "10", "15", "20", "25", "35", "45", "55",
          "15H", "20H", "20HG", "15HGM"]
RIVETS = ["St0N", "St3N", "St4N"] + PLATES[3:]
# The lists' entries in list order, "Inny" first.
LIST_PLATES = ["Inny"] + PLATES
LIST_RIVETS = ["Inny"] + RIVETS


def number(rng, low, high, sep):
    value = rng.uniform(low, high)
    digits = rng.choice([0, 1, 2, 3])
    text = f"{value:.{digits}f}".replace(".", sep)
    if rng.random() < 0.05:
        mantissa, exponent = f"{value:.3e}".split("e")
        text = mantissa.replace(".", sep) + "E" + str(int(exponent))
    return text


def named_cases(sep):
    """Cases A to J, the scientific form, and one row per kind of failure."""
    c = lambda *fields: "\t".join(fields)
    return [
        c("100", "8", "2", "St3S", "St3N", "lap"),                  # A
        c("100", "8", "2", "St3S", "St3N", "cover"),                # B
        c("100", "8", "8", "St3S", "St3N", "lap"),                  # C
        c("100", "8", "9", "St3S", "St3N", "lap"),                  # D
        c("314", "20", "2", "35", "35", "lap"),                     # E
        c("314", "20", "2", "35", "35", "cover"),                   # F
        c(f"549{sep}5", "25", "2", "20", "20", "lap"),              # G
        c("0", "8", "2", "St3S", "St3N", "lap"),                    # H
        c("100", "8", "0", "St3S", "St3N", "lap"),                  # I
        c("-100", "8", "2", "St3S", "St3N", "lap"),                 # J
        c("100", "500", "2", "St3S", "St3N", "lap"),                # scientific form
        c("0", "0", "0", "#-1", "#-1", "lap"),                      # start-up state: 0 / 0
        c("100", "8", "2", "St3S", "Inny", "lap"),                  # kn = 0
        c("100", "8", "9", "Inny", "St3N", "lap"),                  # kr = 0
        c("0", "8", "2", "Inny", "St3N", "lap"),                    # kr = 0, F = 0
        c("1E12", f"0{sep}00001", "2", "St3S", "St3N", "lap"),      # count beyond 64 bits
        c("1E400", "8", "2", "St3S", "St3N", "lap"),                # overflow in step 1
        c("100", "1E400", "2", "St3S", "St3N", "lap"),              # overflow in step 2
        c("100", "1E308", "2", "St3S", "St3N", "lap"),              # 2 x g overflows
        c("1E308", "1E-300", "2", "St3S", "St3N", "lap"),           # n overflows
        c("100", "4E307", "2", "St3S", "St3N", "lap"),              # 3 x d overflows
        c("100", "5E298", "2147483647", "St3S", "St3N", "lap"),     # bMin overflows
        c("1E5000", "8", "2", "St3S", "St3N", "lap"),               # not a real number
        c("100", "8", "2,0", "St3S", "St3N", "lap"),                # not an integer
        c("", "8", "2", "St3S", "St3N", "lap"),                     # empty text
        c("100", "8", "2 ", "St3S", "St3N", "lap"),                 # blank after an integer
    ]


def real_text(rng, sep):
    other = "." if sep == "," else ","
    kind = rng.randrange(12)
    if kind == 0:
        text = str(rng.randrange(0, 1000))
    elif kind == 1:
        text = f"{rng.randrange(0, 1000)}{sep}{rng.randrange(0, 1000):0{rng.randrange(1, 4)}d}"
    elif kind == 2:
        text = f"{rng.randrange(1, 100)}E{rng.choice(['', '+', '-'])}{rng.randrange(0, 30)}"
    elif kind == 3:
        text = f"{rng.randrange(1, 10)}{sep}{rng.randrange(0, 10**6)}e{rng.randrange(-330, 330)}"
    elif kind == 4:
        text = rng.choice([sep, f"-{sep}", f"{sep}5", f"5{sep}", "+3", "1E", "E3", "+", "-", "abc", "1 000",
                           f"1{sep}5{sep}0", f"12{other}5", "1E600", "1E-400", "1E5000", "1E499",
                           "1E-320", f"4{sep}9406564584124654E-324", f"1{sep}7976931348623157E308", f"1{sep}8E308"])
    elif kind == 5:
        digits = "".join(rng.choice("0123456789") for _ in range(rng.randrange(15, 30)))
        text = f"{digits[:rng.randrange(1, 6)]}{sep}{digits[6:]}"
    elif kind == 6:
        text = f"{rng.uniform(0, 2000):.{rng.randrange(0, 8)}f}".replace(".", sep)
    elif kind == 7:
        text = f"{rng.randrange(1, 10**rng.randrange(1, 19))}"
    elif kind == 8:
        text = f"0{sep}{'0' * rng.randrange(0, 8)}{rng.randrange(1, 1000)}"
    else:
        text = f"{rng.randrange(1, 600)}{sep}{rng.randrange(0, 100)}"
    if rng.random() < 0.15:
        text = "-" + text
    if rng.random() < 0.08:
        text = " " * rng.randrange(1, 3) + text + " " * rng.randrange(0, 3)
    return text


def integer_text(rng):
    kind = rng.randrange(8)
    if kind <= 3:
        return str(rng.randrange(0, 20))
    if kind == 4:
        return rng.choice(["-1", "+2", "  3", "002", "-0", "2147483647", "-2147483648", "2147483648",
                           "2 ", "", "-", "+", "- 2", "2.0", "2,0"])
    if kind == 5:
        return rng.choice(["$", "x", "X", "0x", "0X"]) + f"{rng.randrange(0, 2**32):x}"[: rng.randrange(1, 10)]
    if kind == 6:
        return str(rng.randrange(-10**9, 10**9))
    return str(rng.randrange(0, 400))


def variant(rng, sep):
    def grade(names):
        if rng.random() < 0.05:
            return f"#{rng.randrange(-1, 18)}"
        if rng.random() < 0.06:
            return "Inny"
        return rng.choice(names[1:])
    return "\t".join([real_text(rng, sep), real_text(rng, sep), integer_text(rng),
                      grade(LIST_PLATES), grade(LIST_RIVETS), rng.choice(["lap", "cover"])])


def main():
    args = sys.argv[1:]
    if args[:1] == ["--edges"]:
        count = int(args[1]) if len(args) > 1 else 3000
        sep = args[2] if len(args) > 2 else ","
        rng = random.Random(20040101)
        lines = named_cases(sep) + [variant(rng, sep) for _ in range(count)]
        sys.stdout.write("\n".join(lines) + "\n")
        return
    count = int(args[0]) if args else 200000
    sep = args[1] if len(args) > 1 else ","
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
