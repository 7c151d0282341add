#!/usr/bin/env bash
# Builds the default and the sanitizer presets and runs every test of both, then each fuzz
# target briefly.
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
echo "=== fuzz ==="
# A few seconds of each fuzz target on its seeds and the inputs that once found something.
./fuzz.sh 5 || status=1
exit $status
