#!/usr/bin/env bash
# Builds the benchmark programs (RelWithDebInfo) and runs every case on the headless back end;
# at the end it prints each figure beside its floor, the ratio and its bound. Then the click
# in a real window, the present included, and the start-up's peak memory beside a bare SDL2 +
# cairo window: on the display there is, or on a virtual one of its own (Xvfb), or they are
# skipped. Arguments go to the benchmark programs, e.g. --benchmark_filter=drop.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh --bench
cmake --preset default >/dev/null
cmake --build --preset default --target lumifan_bench lumifan_window_bench lumifan_startup \
    bare_window
build/default/bench/lumifan_bench --benchmark_repetitions=3 \
    --benchmark_display_aggregates_only=true "$@"

echo
if [ -n "${DISPLAY:-}" ]; then
    bench/window.sh "$@"
elif command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x1100x24" bench/window.sh "$@"
else
    echo "the figures in a window and of the start-up: skipped, no display and no Xvfb"
fi
