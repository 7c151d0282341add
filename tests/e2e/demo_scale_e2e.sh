#!/usr/bin/env bash
# The Lumifan Demo on a screen of twice the density: its window is twice its size, the
# pointer's positions come back to the form's own, and the program works as at 1. The user
# asks for the scale with VCL_SCALE=2, or the desktop gives it as the X resource Xft.dpi.
# Usage: demo_scale_e2e.sh LUMIFAN_DEMO X11_CLOSE SHOT_DIR vcl-scale|xft-dpi
set -uo pipefail
app=$1
closer=$2
shots=$3

source "$(dirname "$0")/e2e_lib.sh"
# The desktop the form sees is 800 x 600 again.
export E2E_SCREEN=1600x1200
unset VCL_SCALE GDK_SCALE
case $4 in
vcl-scale) export VCL_SCALE=2 ;;
xft-dpi) export E2E_XRESOURCES='Xft.dpi:	192' ;;
*) fail "unknown source of the scale: $4" ;;
esac
start_program "Lumifan Demo" "$app"

# Points of the form (its client coordinates) on the screen: every one twice as far.
S=2
twice() { echo $(($1 * S)) $(($2 * S)); }
PURPLE='#800080'
near() { # shot, x, y, colour: some pixels of that colour around the form's point
    [ "$(colour_pixels "$1" $(($2 * S - 6)) $(($3 * S - 6)) 13 13 "$4")" -gt 0 ]
}
edit_text() { dark_pixels "$1" $((316 * S)) $((252 * S)) $((113 * S)) $((12 * S)); }

[ "$X,$Y" = "358,284" ] || fail "the window is not at twice its place at 1: $X,$Y"
[ "$WIDTH x $HEIGHT" = "882 x 666" ] || fail "the window is not twice its size: $WIDTH x $HEIGHT"
eventually shows start $(twice 240 140) "$FACE" || fail "the form's face is not painted"
[ "$(edit_text start)" -eq 0 ] || fail "the edit is not empty"
echo "ok: the window is the form at twice its size, at twice its place"

# A one-pixel line of the form is two device pixels wide: the memo's frame, its black inner
# line at x = 25 of the form, is black at 50 and 51 and not at 49 or 52.
frame() { pixel start $((25 * S + $1)) $((100 * S)); }
[ "$(frame 0)$(frame 1)" = "$BLACK$BLACK" ] && [ "$(frame -1)" != "$BLACK" ] &&
    [ "$(frame 2)" != "$BLACK" ] || fail "the memo's frame is not two device pixels wide"
echo "ok: a one-pixel line is two device pixels wide"

click_at $(twice 36 28)
dropped() { shot dropped && near dropped 112 250 "$PURPLE" && near dropped 181 254 "$PURPLE"; }
eventually dropped || fail "no purple rays after the click on the Lumifan button"
echo "ok: the click at twice the button's place dropped the rays"

# The press on the ray to Button_Panel, at twice the point of the ray on the form.
click_at $(twice 181 254)
selected() { shot selected && ! near selected 181 254 "$PURPLE" && [ "$(edit_text selected)" -gt 80 ]; }
eventually selected || fail "the press on the ray did not select its target"
echo "ok: the press on the ray removed the rays and named its target in the edit"

close_and_expect_success "$closer"
echo "screenshots in $shots"
