#!/bin/bash
# SPDX-License-Identifier: MIT
# The batch on N threads against one thread, in interleaved pairs on the same
# input: wall time, user+sys time and peak memory of each, and the ratios
# (one job / N jobs) as median with min and max.
#   tools/batch-jobs-cost.sh [--cases COUNT] [--jobs N] [--pairs P] [--format tsv|json] [--calc PATH]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
calc="$here/../build/release/cli/nity-calc"
cases=1000000
jobs=0
pairs=7
format=tsv
while [ $# -gt 0 ]; do
    case $1 in
        --cases) cases=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --pairs) pairs=$2; shift 2 ;;
        --format) format=$2; shift 2 ;;
        --calc) calc=$2; shift 2 ;;
        *) echo "usage: $0 [--cases COUNT] [--jobs N] [--pairs P] [--format tsv|json] [--calc PATH]" >&2; exit 2 ;;
    esac
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/calc-cases.py" --valid "$cases" , >"$work/cases.txt"

run() {  # JOBS: one line "wall cpu maxrss_kB"
    /usr/bin/time -o "$work/time" -f "%e %U %S %M" \
        "$calc" --batch --jobs "$1" --format "$format" --decimal-separator , <"$work/cases.txt" >/dev/null
    awk '{ printf "%s %.3f %s\n", $1, $2 + $3, $4 }' "$work/time"
}
run 1 >/dev/null  # warm-up: the input in the page cache
run "$jobs" >/dev/null
for ((i = 0; i < pairs; i++)); do
    echo "$(run 1) $(run "$jobs")"
done >"$work/pairs"

python3 - "$work/pairs" "$cases" "$jobs" "$format" <<'PY'
import statistics, sys
rows = [list(map(float, line.split())) for line in open(sys.argv[1])]
def spread(values):
    return f"{statistics.median(values):.3f} (min {min(values):.3f}, max {max(values):.3f})"
print(f"{sys.argv[2]} cases, {sys.argv[4]}, --jobs 1 against --jobs {sys.argv[3]}, {len(rows)} interleaved pairs")
print("one job  wall s", spread([r[0] for r in rows]), " cpu s", spread([r[1] for r in rows]),
      " peak MiB", spread([r[2] / 1024 for r in rows]))
print("N jobs   wall s", spread([r[3] for r in rows]), " cpu s", spread([r[4] for r in rows]),
      " peak MiB", spread([r[5] / 1024 for r in rows]))
print("speed-up (one job wall / N jobs wall)", spread([r[0] / r[3] for r in rows if r[3] > 0]))
PY
