#!/usr/bin/env bash
# The framework's message box follows the desktop's scale: at VCL_SCALE=2 it is twice the size
# it is at 1, and a click at twice the place of its OK button closes it.
# Usage: box_scale_e2e.sh APP WORK_DIR
set -uo pipefail
app=$1
shots=$2

source "$(dirname "$0")/e2e_lib.sh"
export E2E_SCREEN=1600x1200
unset GDK_SCALE

# Opens the box of e2e_app.cpp (its Message button is at (16, 160) in the client area, 90 x
# 28) at the scale and sets BOX_X, BOX_Y, BOX_WIDTH and BOX_HEIGHT.
open_box() { # scale
    export VCL_SCALE=$1
    start_program "Lumifan E2E" "$app"
    click_at $((50 * $1)) $((174 * $1))
    box_open() { box=$(window_named 'E2E message') && [ -n "$box" ]; }
    eventually box_open || fail "no message box appeared at a scale of $1"
    eval "$(xdotool getwindowgeometry --shell "$box" | sed 's/^/BOX_/')"
}

open_box 1
width1=$BOX_WIDTH height1=$BOX_HEIGHT
echo "ok: at 1 the box is $width1 x $height1"
cleanup
xvfb_pid= app_pid=

open_box 2
[ "$BOX_WIDTH x $BOX_HEIGHT" = "$((2 * width1)) x $((2 * height1))" ] ||
    fail "at 2 the box is $BOX_WIDTH x $BOX_HEIGHT, not twice $width1 x $height1"
echo "ok: at 2 the box is $BOX_WIDTH x $BOX_HEIGHT"
# OK is centred, 12 pixels above the bottom, 23 high: its centre is 24 pixels up from the
# bottom, at twice that at 2.
xdotool mousemove --sync $((BOX_X + BOX_WIDTH / 2)) $((BOX_Y + BOX_HEIGHT - 2 * 24)) click 1
box_gone() { [ -z "$(window_named 'E2E message')" ]; }
eventually box_gone || fail "the click on OK did not close the box"
echo "ok: a click on OK at twice its place closed the box"
