#!/usr/bin/env bash
# The program in a real window on a virtual display of its own, used as a user would use
# it - the mouse moves and clicks, keys are typed, the window is closed - and checked on
# screenshots of the display. Usage: run_e2e.sh APP X11_CLOSE SHOT_DIR
set -uo pipefail
app=$1
closer=$2
shots=$3

source "$(dirname "$0")/e2e_lib.sh"
start_program "Lumifan E2E" "$app"

# The layout of e2e_app.cpp: the label at (16, 16), the Greet button at (16, 48) 90 x 28,
# the edit at (120, 52) 200 x 21, the radio buttons at (16, 100) and (16, 124) 100 x 20
# with their 12-pixel circles centred at (22, 110) and (22, 134), Message at (16, 160).
HINT='#FFFFE1'

eventually shows start 5 5 "$FACE" || fail "the form's face is not painted"
[ "$(pixel start 22 110)" = "$BLACK" ] || fail "the first radio button is not checked"
[ "$(pixel start 22 134)" = "$WHITE" ] || fail "the second radio button is checked"
[ "$(pixel start 200 62)" = "$WHITE" ] || fail "the edit is not white"
[ "$(dark_pixels start 124 56 190 13)" -eq 0 ] || fail "the edit is not empty"
echo "ok: the form is painted: face, checked first radio button, empty edit"

# The mouse rests on the Greet button: its hint appears in a window of its own, which
# leaves the keyboard with the form.
point_at 50 60
hint=$(timeout 5 xdotool search --sync --name '^Says hello$' | head -1)
[ -n "$hint" ] || fail "no hint window appeared"
eval "$(xdotool getwindowgeometry --shell "$hint" | sed 's/^/HINT_/')"
hint_at() { shot hint && [ "$(pixel hint $((HINT_X - X + 3)) $((HINT_Y - Y + 3)))" = "$HINT" ]; }
eventually hint_at || fail "the hint window does not show the hint colour"
[ "$(xdotool getwindowfocus)" = "$win" ] || fail "the hint window took the focus"
echo "ok: hint window at $HINT_X,$HINT_Y, $HINT_WIDTH x $HINT_HEIGHT; the form keeps the focus"

# A click on Greet: the label and the edit change.
xdotool click 1
greeted() { shot greeted && [ "$(dark_pixels greeted 124 56 190 13)" -gt 20 ]; }
eventually greeted || fail "the edit shows no text after the click on Greet"
[ "$(changed_pixels start greeted 16 16 80 16)" -gt 20 ] || fail "the label did not change"
echo "ok: Greet clicked: the label and the edit changed"

# A click on the second radio button moves the dot.
click_at 50 134
# Both dots in one picture: the two buttons may reach the screen in two presents.
dot_moved() { shows radio 22 134 "$BLACK" && [ "$(pixel radio 22 110)" = "$WHITE" ]; }
eventually dot_moved || fail "the dot did not move to the second radio button"
echo "ok: the second radio button is checked, the first is not"

# Typing into the edit.
click_at 300 62
xdotool type --delay 30 'xyz'
typed() { shot typed && [ "$(changed_pixels radio typed 124 56 190 13)" -gt 20 ]; }
eventually typed || fail "typing changed nothing in the edit"
echo "ok: the typed text shows in the edit"

# Message opens a real message box; Return closes it and the handler goes on.
click_at 50 174
box_appeared() { box=$(window_named 'E2E message') && [ -n "$box" ]; }
eventually box_appeared || fail "no message box appeared"
shot box
xdotool windowfocus "$box"
sleep 0.2
xdotool key Return
closed() { shot closed && [ "$(changed_pixels typed closed 16 16 80 16)" -gt 20 ]; }
eventually closed || fail "the label did not change after the message box"
[ -z "$(window_named 'E2E message')" ] || fail "the message box is still there"
echo "ok: the message box appeared and closed on Return"

close_and_expect_success "$closer"
echo "screenshots in $shots"
