#!/usr/bin/env bash
# SIGTERM and SIGINT end the program with status 0, when it waits for input and while a
# message box is open, and the box's process goes with it. Usage: end_signals.sh APP WORK_DIR
set -uo pipefail
app=$1
shots=$2

source "$(dirname "$0")/e2e_lib.sh"

ends_with_zero() { # signal, what is on the screen: "window" or "box"
    cleanup
    app_pid=
    xvfb_pid=
    start_program "Lumifan E2E" "$app"
    if [ "$2" = box ]; then
        # The Message button of e2e_app.cpp, at (16, 160) in the client area.
        click_at 50 174
        box_open() { [ -n "$(window_named 'E2E message')" ]; }
        eventually box_open || fail "no message box appeared"
    fi
    local group=$app_pid
    kill "-$1" "$app_pid"
    collect_program "with a $2 open, SIG$1 did not end the program"
    [ "$status" -eq 0 ] || fail "with a $2 open, SIG$1 ended the program with status $status"
    [ ! -s "$shots/app.log" ] || fail "with a $2 open, SIG$1: the program wrote something"
    gone() { [ -z "$(pgrep -g "$group")" ]; }
    eventually gone || fail "with a $2 open, SIG$1 left the box's process behind"
    echo "ok: SIG$1 with a $2 open ended the program with status 0"
}

ends_with_zero TERM window
ends_with_zero TERM box
ends_with_zero INT box
