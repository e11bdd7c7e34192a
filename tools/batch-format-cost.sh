#!/bin/bash
# SPDX-License-Identifier: MIT
# The batch as JSON against the same batch as TSV, in interleaved pairs on the
# same valid cases: wall time of each and the ratio JSON / TSV as median with
# min and max; with --instructions also the ratio of instructions under callgrind.
#   tools/batch-format-cost.sh [--cases COUNT] [--pairs P] [--jobs N] [--calc PATH] [--instructions]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
calc="$here/../build/release/cli/nity-calc"
cases=200000
pairs=9
jobs=1
instructions=0
while [ $# -gt 0 ]; do
    case $1 in
        --cases) cases=$2; shift 2 ;;
        --pairs) pairs=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --calc) calc=$2; shift 2 ;;
        --instructions) instructions=1; shift ;;
        *) echo "usage: $0 [--cases COUNT] [--pairs P] [--jobs N] [--calc PATH] [--instructions]" >&2; exit 2 ;;
    esac
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/calc-cases.py" --valid "$cases" , >"$work/cases.txt"

run() {  # FORMAT: nanoseconds of one run
    local start end
    start=$(date +%s%N)
    "$calc" --batch --jobs "$jobs" --format "$1" --decimal-separator , <"$work/cases.txt" >/dev/null
    end=$(date +%s%N)
    echo $((end - start))
}
run tsv >/dev/null  # warm-up: the input in the page cache
run json >/dev/null
for ((i = 0; i < pairs; i++)); do
    echo "$(run tsv) $(run json)"
done >"$work/pairs"

python3 - "$work/pairs" "$cases" "$jobs" <<'PY'
import statistics, sys
rows = [list(map(float, line.split())) for line in open(sys.argv[1])]
def spread(values, digits=4):
    return f"{statistics.median(values):.{digits}g} (min {min(values):.{digits}g}, max {max(values):.{digits}g})"
print(f"{sys.argv[2]} valid cases, --jobs {sys.argv[3]}: {len(rows)} interleaved pairs")
print("TSV   wall s", spread([r[0] * 1e-9 for r in rows]))
print("JSON  wall s", spread([r[1] * 1e-9 for r in rows]))
print("JSON / TSV  ", spread([r[1] / r[0] for r in rows], 3))
PY

if [ $instructions -eq 1 ]; then
    count() {  # FORMAT: instructions of one run under callgrind
        valgrind --tool=callgrind --callgrind-out-file=/dev/null "$calc" --batch --jobs 1 --format "$1" \
            --decimal-separator , <"$work/cases.txt" 2>&1 >/dev/null | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
    }
    tsv=$(count tsv)
    json=$(count json)
    python3 -c "import sys; t, j = int(sys.argv[1]), int(sys.argv[2]); n = int(sys.argv[3]); \
print(f'instructions per case: TSV {t / n:.0f}, JSON {j / n:.0f}, JSON / TSV {j / t:.3f}')" "$tsv" "$json" "$cases"
fi
