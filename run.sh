#!/usr/bin/env bash
# Builds the demo and starts it.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default

demo=build/default/demo/lumifan_demo
if [ -x "$demo" ]; then
    exec "$demo"
fi
echo "Built the framework and its tools; the demo program is not part of this build yet."
