#!/usr/bin/env bash
# The X server goes away under the program, once while it waits for input and once while a
# message box is open: each time the program must end within a few seconds, with status 1
# and one line that says the display was lost. Usage: display_lost.sh APP WORK_DIR
set -uo pipefail
app=$1
shots=$2

source "$(dirname "$0")/e2e_lib.sh"

box_open() { [ -n "$(window_named 'E2E message')" ]; }

lose_display() { # what is on the screen when the server goes: "window" or "box"
    start_program "Lumifan E2E" "$app"
    if [ "$1" = box ]; then
        # The Message button of e2e_app.cpp, at (16, 160) in the client area.
        click_at 50 174
        eventually box_open || fail "no message box appeared"
    fi

    kill "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
    collect_program "with a $1 open, the program did not end when the display went away"
    [ "$status" -eq 1 ] || fail "with a $1 open, the program ended with status $status, not 1"
    [ "$(wc -l <"$shots/app.log")" -eq 1 ] || fail "with a $1 open, not exactly one line"
    grep -q "connection to the display $DISPLAY was lost" "$shots/app.log" ||
        fail "with a $1 open, the line does not say that the display was lost"
    echo "ok: with a $1 open: $(cat "$shots/app.log")"
}

lose_display window
lose_display box
