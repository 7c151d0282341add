#!/usr/bin/env bash
# Another program destroys a window of the program's: its hint window or its message box is
# dropped and the program goes on; without its main window it ends with one line and status
# 1. Never a hang, never Xlib's own printout. Usage: destroyed_windows.sh APP X11_CLOSE WORK_DIR
set -uo pipefail
app=$1
closer=$2
shots=$3

source "$(dirname "$0")/e2e_lib.sh"

# The program started afresh on a display of its own.
restart() {
    cleanup
    app_pid=
    xvfb_pid=
    start_program "Lumifan E2E" "$app"
}

still_running() { # what was destroyed
    sleep 0.5
    ended && fail "the program ended when another program destroyed its $1"
}

# ---- The hint window --------------------------------------------------------------------------
restart
# The Greet button of e2e_app.cpp, at (16, 48) in the client area, has a hint.
point_at 50 60
hint=$(timeout 5 xdotool search --sync --name '^Says hello$' | head -1)
[ -n "$hint" ] || fail "no hint window appeared"
xdotool windowclose "$hint"
still_running "hint window"
# The hint shows again in a window of its own once the mouse comes back.
point_at 200 200
point_at 50 62
again() { hint_again=$(xdotool search --onlyvisible --name '^Says hello$' | head -1) && [ -n "$hint_again" ]; }
eventually again || fail "the hint did not show again after its window was destroyed"
[ "$hint_again" != "$hint" ] || fail "the hint shows in the window that was destroyed"
[ ! -s "$shots/app.log" ] || fail "the program wrote something"
close_and_expect_success "$closer"
echo "ok: a destroyed hint window is dropped, the hint shows again in a new one"

# ---- The message box --------------------------------------------------------------------------
restart
shot before
# The Message button, at (16, 160).
click_at 50 174
box_open() { box=$(window_named 'E2E message') && [ -n "$box" ]; }
eventually box_open || fail "no message box appeared"
xdotool windowclose "$box"
box_gone() { [ -z "$(pgrep -g "$app_pid" | grep -vx "$app_pid")" ]; }
eventually box_gone || fail "the box's process did not end when its window was destroyed"
still_running "message box"
# The handler goes on as after OK, and the message reaches standard error instead.
handler_done() { shot after && [ "$(changed_pixels before after 16 16 80 16)" -gt 20 ]; }
eventually handler_done || fail "the handler did not go on after the box was destroyed"
[ "$(cat "$shots/app.log")" = "E2E message: Hello from the box" ] ||
    fail "the program did not write the box's message alone"
close_and_expect_success "$closer"
echo "ok: a destroyed message box is dropped, its message written instead, the handler goes on"

# ---- The main window --------------------------------------------------------------------------
restart
xdotool windowclose "$win"
collect_program "the program did not end when another program destroyed its main window"
[ "$status" -eq 1 ] || fail "without its main window the program ended with status $status"
[ "$(wc -l <"$shots/app.log")" -eq 1 ] &&
    grep -q 'another program destroyed its main window; ending$' "$shots/app.log" ||
    fail "without its main window the program did not write the one line"
echo "ok: without its main window: $(cat "$shots/app.log")"
