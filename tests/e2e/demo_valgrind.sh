#!/usr/bin/env bash
# The Lumifan Demo under valgrind's memcheck, in a real window on a virtual display: a drop,
# a press on a ray that selects its target, and a quit by closing the window. Memcheck must
# report no error and no block definitely lost; the suppressions name the system libraries'
# own one-time allocations. Usage: demo_valgrind.sh LUMIFAN_DEMO X11_CLOSE SUPPRESSIONS DIR
set -uo pipefail
app=$1
closer=$2
suppressions=$3
shots=$4

source "$(dirname "$0")/e2e_lib.sh"
command -v valgrind >/dev/null ||
    { echo "FAIL: valgrind is missing; scripts/install-deps.sh --e2e installs it"; exit 1; }

# Everything is many times slower under memcheck.
E2E_TRIES=600

E2E_WINDOW_SECONDS=120
start_program "Lumifan Demo" valgrind --tool=memcheck --leak-check=full \
    --show-leak-kinds=definite --errors-for-leak-kinds=definite --error-exitcode=99 \
    --num-callers=40 --suppressions="$suppressions" --log-file="$shots/valgrind.log" "$app"

# Coordinates of the form's client area, as in demo_e2e.sh: the Lumifan button at (36, 28),
# a point of the ray to Button_Panel at (181, 254), the edit's text at (316, 252).
PURPLE='#800080'
ray_shown() { shot "$1" && [ "$(colour_pixels "$1" 178 251 7 7 "$PURPLE")" -gt 0 ]; }
selected() { ! ray_shown selected && [ "$(dark_pixels selected 316 252 113 12)" -gt 20 ]; }

eventually shows start 240 140 "$FACE" || fail "the form's face is not painted"
click_at 36 28
eventually ray_shown dropped || fail "no rays after the click on the Lumifan button"
echo "ok: the click dropped the rays"
click_at 181 254
eventually selected || fail "the press on the ray to Button_Panel did not select it"
echo "ok: the press on a ray selected its target and removed the rays"

"$closer" "$win" || fail "could not ask the window to close"
collect_program "the program did not end when its window was closed"
grep -E 'ERROR SUMMARY|definitely lost|in use at exit' "$shots/valgrind.log" | sed 's/^==[0-9]*== /    /'
[ "$status" -ne 99 ] || fail "memcheck found errors; see $shots/valgrind.log"
[ "$status" -eq 0 ] || fail "the program ended with status $status"
# One summary for the program and one for each process it forked.
grep -q 'ERROR SUMMARY: 0 errors' "$shots/valgrind.log" || fail "memcheck wrote no summary"
! grep -q 'ERROR SUMMARY: [1-9]' "$shots/valgrind.log" || fail "memcheck found errors"
! grep -q 'definitely lost: [1-9]' "$shots/valgrind.log" || fail "blocks were definitely lost"
echo "ok: a drop, a selection and a quit under memcheck: no error, nothing definitely lost"
