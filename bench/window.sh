#!/usr/bin/env bash
# The figures that need a display (bench.sh gives it one): the click in a real window, and
# the peak memory of the demo's start-up to its first presented frame beside a bare SDL2 +
# cairo window showing one frame, each the median of seven runs.
set -euo pipefail
cd "$(dirname "$0")/../build/default/bench"

./lumifan_window_bench --benchmark_repetitions=3 --benchmark_display_aggregates_only=true "$@"

peak() { # the median peak memory of seven runs of the program, in KiB
    for _ in 1 2 3 4 5 6 7; do /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; done |
        sort -n | sed -n 4p
}
demo=$(peak ./lumifan_startup)
bare=$(peak ./bare_window)
echo
printf '%-46s %12s %12s %8s %6s\n' "start-up" "demo" "bare" "ratio" "bound"
awk -v d="$demo" -v b="$bare" 'BEGIN {
    r = d / b
    printf "%-46s %9d KiB %8d KiB %8.2f %6.2f %s\n", "peak memory up to the first frame", d, b, r,
        1.5, r <= 1.5 ? "ok" : "OVER"
}'
