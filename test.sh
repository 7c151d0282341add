#!/usr/bin/env bash
# Builds the default and the sanitizer presets and runs every test of both.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh --e2e

status=0
for preset in default asan; do
    echo "=== $preset ==="
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset" -j"$(nproc)" || status=1
done
exit $status
