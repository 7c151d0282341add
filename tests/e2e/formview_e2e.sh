#!/usr/bin/env bash
# formview showing a form file in a real window on a virtual display while the file is
# edited: saved by renaming a new file over it, written in place with a fault, and mended.
# Usage: formview_e2e.sh FORMVIEW X11_CLOSE SHOT_DIR
set -uo pipefail
app=$1
closer=$2
shots=$3

source "$(dirname "$0")/e2e_lib.sh"

RED='#FF0000'
BLUE='#0000FF'
LIME='#00FF00'
INFO='#FFFFE1'

form="$shots/live.dfm"
# The form with a shape of that colour at that left edge, and that caption.
write_form() { # file, colour, left, caption
    cat >"$1" <<END
object Form1: TLiveForm
  Left = 100
  Top = 80
  Width = 300
  Height = 200
  Caption = '$4'
  object Shape1: TShape
    Left = $3
    Top = 20
    Width = 60
    Height = 40
    Brush.Color = $2
  end
  object Button1: TButton
    Left = 120
    Top = 100
    Width = 90
    Height = 30
    Caption = 'Press'
    OnClick = Button1Click
  end
end
END
}

# The window of that title and its client area's place on the display.
find_window() { # title
    win=$(window_named "$1" | head -1)
    [ -n "$win" ] && eval "$(xdotool getwindowgeometry --shell "$win")"
}

write_form "$form" clRed 20 'Live Form'
start_program "Live Form" "$app" "$form"
eventually shows start 40 40 "$RED" || fail "the red shape is not shown"
grep -q "no code for Button1Click: its event is left unbound" "$shots/app.log" ||
    fail "the handler left unbound is not named on standard error"
echo "ok: the form is shown, its unbound handler named"

# The user moves the window; the next form keeps the place.
xdotool windowmove --sync "$win" 200 150
eventually find_window "Live Form" && [ "$X,$Y" = "200,150" ] ||
    fail "the window did not move to 200,150 (it is at $X,$Y)"

# ---- Saved by renaming a new file over the old one ----------------------------------------
write_form "$form.new" clBlue 20 'Live Form'
mv "$form.new" "$form"
blue() { find_window "Live Form" && shows renamed 40 40 "$BLUE"; }
eventually blue || fail "the shape did not turn blue after the file was replaced"
[ "$X,$Y" = "200,150" ] || fail "the new form is at $X,$Y, not where the old one was"
echo "ok: a file renamed over the old one is shown at once, in the old window's place"

# ---- A fault written in place: the refusal shows, the last good form stays ----------------
printf 'object Form1: TLiveForm\n  Left 100\nend\n' >"$form"
refused() { shot refused && [ "$(colour_pixels refused 0 160 292 14 "$INFO")" -gt 1000 ]; }
eventually refused || fail "the refusal is not shown across the bottom of the window"
[ "$(pixel refused 40 40)" = "$BLUE" ] || fail "the last good form did not stay up"
grep -q "formview: $form: line 2, column 8: expected '=' after the property name" \
    "$shots/app.log" || fail "the refusal with its line and column is not on standard error"
[ "$(dark_pixels refused 4 130 280 26)" -gt 100 ] || fail "the refusal's text is not shown"
echo "ok: a form that does not read shows its refusal in the window; the last good form stays"

# ---- Mended in place: the new form, with its new caption, without the refusal -------------
write_form "$form" clLime 160 'Mended Form'
mended() { find_window "Mended Form" && shows mended 180 40 "$LIME"; }
eventually mended || fail "the mended form is not shown"
[ "$(pixel mended 40 40)" != "$BLUE" ] || fail "the shape did not move"
[ "$(colour_pixels mended 0 160 292 14 "$INFO")" -eq 0 ] || fail "the refusal is still shown"
[ "$X,$Y" = "200,150" ] || fail "the mended form is at $X,$Y, not in the window's place"
echo "ok: the mended form replaced the refusal, with its new caption, in the same place"

close_and_expect_success "$closer"

# ---- A form that does not read from the start: a window of its own shows why --------------
printf 'object Form1: TLiveForm\n  Left 100\nend\n' >"$form"
setsid "$app" "$form" >"$shots/app.log" 2>&1 &
app_pid=$!
eventually find_window "formview: $form" || fail "no window shows the refusal of the first form"
eventually shows first 20 40 "$INFO" || fail "the window does not show the refusal"
write_form "$form" clRed 20 'Live Form'
eventually find_window "Live Form" || fail "the form did not replace the refusal's window"
[ -z "$(window_named "formview: $form")" ] || fail "the refusal's window stayed"
eventually shows late 40 40 "$RED" || fail "the form that came late is not shown"
echo "ok: a form that read only later replaced the window that showed why it did not"
close_and_expect_success "$closer"
echo "screenshots in $shots"
