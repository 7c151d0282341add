#!/usr/bin/env bash
# Runs the program with no display at all: it must write one line that says what is
# missing and how to run it under a virtual display, and end with status 1.
set -uo pipefail
app=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$app" 2>"$err" >/dev/null
status=$?
fail() { echo "FAIL: $*"; echo "--- stderr:"; cat "$err"; exit 1; }
[ "$status" -eq 1 ] || fail "exit status $status, expected 1"
[ "$(wc -l <"$err")" -eq 1 ] || fail "expected exactly one line"
grep -q 'no display found' "$err" || fail "the line does not say that the display is missing"
grep -q 'xvfb-run' "$err" || fail "the line does not say how to run under a virtual display"
echo "ok: $(cat "$err")"
