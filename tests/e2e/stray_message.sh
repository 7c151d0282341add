#!/usr/bin/env bash
# A message that reaches a window already gone does not end the program; any other X error
# still does, with one line that names it and status 1. Usage: stray_message.sh STRAY_MESSAGE WORK_DIR
set -uo pipefail
program=$1
shots=$2

source "$(dirname "$0")/e2e_lib.sh"
start_display

out=$("$program" 2>&1)
status=$?
[ "$status" -eq 0 ] && [ "$out" = "still running" ] ||
    { echo "$out"; fail "a message to a closed window ended the program (status $status)"; }
echo "ok: a message to a closed window is ignored"

out=$("$program" map 2>&1)
status=$?
[ "$status" -eq 1 ] && [ "$(wc -l <<<"$out")" -eq 1 ] &&
    grep -q 'X error BadWindow .* in request X_MapWindow; ending$' <<<"$out" ||
    { echo "$out"; fail "mapping a closed window did not end the program with one line"; }
echo "ok: another X error still ends the program, with one line: $out"
