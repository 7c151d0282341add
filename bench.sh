#!/usr/bin/env bash
# Builds the benchmark program (RelWithDebInfo) and runs every case on the headless back end;
# at the end it prints each figure beside its floor, the ratio and its bound. Arguments go to
# the program, e.g. --benchmark_filter=drop.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target lumifan_bench
exec build/default/bench/lumifan_bench --benchmark_repetitions=3 \
    --benchmark_display_aggregates_only=true "$@"
