#!/usr/bin/env bash
# Fuzzes the readers of outside input: builds the libFuzzer targets of fuzz/ (the fuzz
# preset), seeds each from the forms and bitmaps of the source tree and the inputs kept in
# fuzz/, runs them side by side for SECONDS each (default 60), and prints the executions and
# findings of each. Exits non-zero when any target found something; the inputs that did it
# are kept under build/fuzz/findings/TARGET/.
#
#   ./fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")"

seconds=${1:-60}
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "usage: ./fuzz.sh [SECONDS]" >&2; exit 2; }

scripts/install-deps.sh --fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

build=build/fuzz
work=$build/run
# One run at a time: each starts from a clean work directory.
exec 9>"$build/.lock"
flock -n 9 || { echo "fuzz.sh: another run is using $build" >&2; exit 1; }
rm -rf "$work" "$build/findings"
mkdir -p "$work"

# ---- Seeds ----------------------------------------------------------------------------------

fuzz/seeds.sh "$work/seeds" "$build/tools/formconv" >/dev/null
text_seeds=$work/seeds/text
binary_seeds=$work/seeds/binary
bitmap_seeds=$work/seeds/bitmap

# ---- Runs -----------------------------------------------------------------------------------

# target, its seeds, its dictionary
targets=(
    "form_reader $binary_seeds binary.dict"
    "binary_to_text $binary_seeds binary.dict"
    "text_to_binary $text_seeds text.dict"
    "bitmap $bitmap_seeds bitmap.dict"
)

# Known leaks of system libraries; an input over 1 s or 512 MB is a finding.
export ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=64"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_target() {
    local name=$1 seeds=$2 dict=$3
    local corpus=$work/corpus/$name findings=$build/findings/$name
    mkdir -p "$corpus" "$findings"
    # Inputs that once found something are replayed first.
    local kept=()
    [ -d "fuzz/regressions/$name" ] && kept=("fuzz/regressions/$name")
    "$build/fuzz/fuzz_$name" "$corpus" "$seeds" "${kept[@]}" \
        -max_total_time="$seconds" -timeout=1 -rss_limit_mb=512 -malloc_limit_mb=512 \
        -dict="fuzz/$dict" -artifact_prefix="$findings/" -print_final_stats=1 \
        >"$work/$name.log" 2>&1
}

pids=()
for t in "${targets[@]}"; do
    # shellcheck disable=SC2086
    run_target $t &
    pids+=($!)
done
status=0
passed=0
for i in "${!targets[@]}"; do
    name=${targets[$i]%% *}
    wait "${pids[$i]}" && rc=0 || rc=$?
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name.log" | grep -o '[0-9]*$' || true)
    found=$(find "$build/findings/$name" -type f | wc -l)
    if [ "$rc" -ne 0 ] || [ "$found" -ne 0 ]; then
        status=1
        echo "$name: ${execs:-?} executions, FINDING (exit $rc), inputs in $build/findings/$name"
        grep -m3 -E 'FINDING|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error|terminate called|==[0-9]+== ?ERROR' \
            "$work/$name.log" | sed 's/^/    /' || true
        echo "    log: $work/$name.log"
    else
        passed=$((passed + 1))
        echo "$name: ${execs:-?} executions, no findings"
    fi
done
echo "fuzz: $passed passed, $((${#targets[@]} - passed)) failed"
exit $status
