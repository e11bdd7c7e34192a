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

repeat=$(( 200000 / cases ))  # a small input runs many times per figure
[ $repeat -lt 1 ] && repeat=1
[ $repeat -gt 200 ] && repeat=200
run() {  # JOBS: seconds per run, over `repeat` runs
    local start end
    start=$(date +%s%N)
    for ((r = 0; r < repeat; r++)); do
        "$calc" --batch --jobs "$1" --format "$format" --decimal-separator , <"$work/cases.txt" >/dev/null
    done
    end=$(date +%s%N)
    echo "$(( (end - start) / repeat ))"
}
peak() {  # JOBS: peak resident memory of one run, in KiB
    /usr/bin/time -o "$work/time" -f "%M" \
        "$calc" --batch --jobs "$1" --format "$format" --decimal-separator , <"$work/cases.txt" >/dev/null
    cat "$work/time"
}
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
run 1 >/dev/null  # warm-up: the input in the page cache
run "$jobs" >/dev/null
for ((i = 0; i < pairs; i++)); do
    echo "$(run 1) $(run "$jobs")"
done >"$work/pairs"

python3 - "$work/pairs" "$cases" "$jobs" "$format" "$repeat" "$(peak 1)" "$(peak "$jobs")" \
    "$load_before" "$(cut -d' ' -f1-3 /proc/loadavg)" <<'PY'
import statistics, sys
rows = [list(map(float, line.split())) for line in open(sys.argv[1])]
def spread(values, unit=1e-9):
    values = [v * unit for v in values]
    return f"{statistics.median(values):.4g} (min {min(values):.4g}, max {max(values):.4g})"
print(f"{sys.argv[2]} cases, {sys.argv[4]}, --jobs 1 against --jobs {sys.argv[3]}: "
      f"{len(rows)} interleaved pairs, each figure over {sys.argv[5]} run(s)")
print("one job  wall s", spread([r[0] for r in rows]), f"  peak {int(sys.argv[6]) / 1024:.1f} MiB")
print("N jobs   wall s", spread([r[1] for r in rows]), f"  peak {int(sys.argv[7]) / 1024:.1f} MiB")
print("speed-up (one job / N jobs, pair by pair)", spread([r[0] / r[1] for r in rows], 1))
print(f"load average (1, 5, 15 min) before {sys.argv[8]}, after {sys.argv[9]}")
PY
