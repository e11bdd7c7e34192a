#!/bin/bash
# SPDX-License-Identifier: MIT
# A batch on several threads writes exactly what one thread writes: generated
# cases (malformed lines, failures, CR LF ends, edge numbers) in both formats,
# inputs of one chunk and of many, ending with or without a LF, with lines too
# long to keep.
#   cli_jobs_test.sh NITY_CALC CALC_CASES_PY
set -euo pipefail
calc=$1
cases=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$cases" 30000 , 25 >"$work/mixed.txt"
python3 "$cases" 5000 . 26 >"$work/point.txt"
head -c 100000 "$work/mixed.txt" >"$work/cut.txt"  # the last line without its LF, maybe cut short
head -n 100 "$work/mixed.txt" >"$work/small.txt"
: >"$work/empty.txt"
sed 's/$/\r/' "$work/point.txt" >"$work/crlf.txt"
head -c 8300 "$work/mixed.txt" >"$work/two.txt"  # just over one chunk, cut inside a line
printf '100\t8\t2\tSt3S\tSt3N\tlap' >"$work/one.txt"
# Lines at and past the longest kept, with and without CR, among cases: chunk
# boundaries fall inside them and inside their CR LF.
python3 - "$work/mixed.txt" >"$work/long.txt" <<'PY'
import sys
cases = open(sys.argv[1], "rb").read().split(b"\n")[:3000]
out = []
for i, case in enumerate(cases):
    out.append(case + (b"\r\n" if i % 7 == 0 else b"\n"))
    if i % 300 == 150:
        length = (65535, 65536, 65537, 100000, 300000)[i // 300 % 5]
        out.append(b"1" * length + (b"\r\n" if i % 600 == 150 else b"\n"))
sys.stdout.buffer.write(b"".join(out) + b"2" * 70000)
PY

failures=0
for input in mixed point cut small empty crlf two one long; do
    separator=,
    [ "$input" = point ] || [ "$input" = crlf ] && separator=.
    for format in tsv json; do
        "$calc" --batch --format $format --decimal-separator $separator <"$work/$input.txt" >"$work/one.out"
        for jobs in 2 3 8 0; do
            status=0
            "$calc" --batch --jobs $jobs --format $format --decimal-separator $separator \
                <"$work/$input.txt" >"$work/many.out" || status=$?
            if [ $status -ne 0 ] || ! cmp -s "$work/one.out" "$work/many.out"; then
                echo "FAIL: $input, $format, --jobs $jobs (status $status) differs from one job"
                failures=$((failures + 1))
            fi
        done
    done
done
[ "$(wc -l <"$work/mixed.txt")" -eq 30000 ] || { echo "FAIL: the generator wrote no cases"; exit 1; }
grep -q '^invalid' <("$calc" --batch --decimal-separator , <"$work/mixed.txt") || { echo "FAIL: no malformed line"; exit 1; }
grep -q '^error' <("$calc" --batch --decimal-separator , <"$work/mixed.txt") || { echo "FAIL: no failed case"; exit 1; }
grep -q 'line longer than 65536 bytes' <("$calc" --batch --decimal-separator , <"$work/long.txt") || { echo "FAIL: no line too long"; exit 1; }
[ $failures -eq 0 ] && echo "all --jobs outputs equal one job's"
exit $failures
