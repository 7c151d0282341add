#!/usr/bin/env bash
# The Lumifan Demo in a real window on a virtual display, used as a user would use it and
# checked on screenshots. Usage: demo_e2e.sh LUMIFAN_DEMO X11_CLOSE SHOT_DIR
set -uo pipefail
app=$1
closer=$2
shots=$3

source "$(dirname "$0")/e2e_lib.sh"
start_program "Lumifan Demo" "$app"

# Coordinates are the form's client coordinates. The rays start at the source's centre,
# (112, 24). Points on the ray to each target, a little before its end:
#   Button        (112, 250), straight down; it crosses the memo at (112, 100)
#   Button_Panel  (181, 254), inside Panel3, before the button's top-left corner (184, 264)
#   Shape1        (178, 146), on the line towards the circle's centre, below the memo
#   Button1       (83, 183), on the line to (78, 208) on the button's top edge
# The marker is 16 x 16; its pixels (3, 3) and (10, 10) are lime.
PURPLE='#800080'
BLUE='#0000FF'
YELLOW='#FFFF00'
# The keyboard's highlight: the highlight colour with white dots.
NAVY='#000080'
RED='#FF0000'
LIME='#00FF00'

# The radio buttons' dots, as (x, y) of their centres.
ABOVE='326 56'
UNDER='326 80'
MODEL1='326 136'
MODEL2='326 162'
MODEL3='326 188'

# Some pixels of that colour in a box of 7 x 7 around a point.
near() { # shot, x, y, colour
    [ "$(colour_pixels "$1" $(($2 - 3)) $(($3 - 3)) 7 7 "$4")" -gt 0 ]
}
marker_at() { # shot, left, top of the marker on the form
    [ "$(pixel "$1" $(($2 + 3)) $(($3 + 3)))" = "$LIME" ] &&
        [ "$(pixel "$1" $(($2 + 10)) $(($3 + 10)))" = "$LIME" ]
}
dot() { pixel "$1" "$2" "$3"; }
rays_shown() { near "$1" 112 250 "$2" && near "$1" 181 254 "$2" && near "$1" 178 146 "$2"; }
no_rays() {
    shot "$1" && ! near "$1" 112 250 "$PURPLE" && ! near "$1" 181 254 "$PURPLE" &&
        ! near "$1" 83 183 "$PURPLE"
}
edit_text() { dark_pixels "$1" 316 252 113 12; }

# ---- At start -----------------------------------------------------------------------------
[ "$X,$Y" = "179,142" ] || fail "the window is not centred on the 800 x 600 screen"
eventually shows start 240 140 "$FACE" || fail "the form's face is not painted"
[ "$(dot start $ABOVE)" = "$BLACK" ] || fail "Above is not checked"
[ "$(dot start $UNDER)" = "$WHITE" ] || fail "Under is checked"
[ "$(dot start $MODEL1)" = "$BLACK" ] || fail "model 1 is not checked"
[ "$(dot start $MODEL2)$(dot start $MODEL3)" = "$WHITE$WHITE" ] || fail "model 2 or 3 is checked"
[ "$(edit_text start)" -eq 0 ] || fail "the edit is not empty"
marker_at start 56 16 || fail "the marker is not at its home (56, 16)"
no_rays start || fail "rays are shown before the button was clicked"
echo "ok: at start Above and model 1 are checked, the edit is empty, the marker is home"

# ---- A click drops the rays ---------------------------------------------------------------
click_at 36 28
dropped() { shot dropped && rays_shown dropped "$PURPLE"; }
eventually dropped || fail "no purple rays after the click on the Lumifan button"
near dropped 83 183 "$PURPLE" || fail "no ray to Button1"
near dropped 112 100 "$PURPLE" || fail "the ray to Button does not pass above the memo"
[ "$(colour_pixels dropped 104 250 17 14 "$BLUE")" -gt 0 ] || fail "the ray to Button has no head"
marker_at dropped 96 10 || fail "the marker is not beside the source (8, 2 in Panel2)"
echo "ok: the click drew purple rays with heads to the four targets, above the memo and the panels"

# ---- The hint of a ray names its target ---------------------------------------------------
point_at 83 183
hint=$(timeout 5 xdotool search --sync --name '^Button1$' | head -1)
[ -n "$hint" ] || fail "no hint window named Button1 appeared over its ray"
eval "$(xdotool getwindowgeometry --shell "$hint" | sed 's/^/HINT_/')"
dx=$((HINT_X - X - 83)) dy=$((HINT_Y - Y - 183))
[ ${dx#-} -le 40 ] && [ ${dy#-} -le 40 ] ||
    fail "the hint opened at $HINT_X,$HINT_Y, away from the pointer"
echo "ok: the ray's hint 'Button1' opened beside the pointer"

# ---- Another program destroys the hint window ---------------------------------------------
# The demo drops it and goes on; the steps below show it still answers.
xdotool windowclose "$hint"
sleep 0.5
ended && fail "the demo ended when another program destroyed its hint window"
[ ! -s "$shots/app.log" ] || fail "the demo wrote when its hint window was destroyed"
echo "ok: the destroyed hint window was dropped"

# ---- The keyboard chooses a ray -----------------------------------------------------------
# The box holds the focus while the rays are shown. Tab twice highlights the second target's
# ray, the one to Button_Panel, and Enter selects it as a press on it would.
xdotool key Tab Tab
lit() { shot lit && near lit 181 254 "$NAVY" && ! near lit 112 250 "$NAVY"; }
eventually lit || fail "two Tabs did not highlight the ray to Button_Panel, and only that one"
near lit 181 254 "$WHITE" || fail "the highlighted ray has no dots"
xdotool key Return
keyed() { no_rays keyed && [ "$(edit_text keyed)" -gt 20 ] && marker_at keyed 220 272; }
eventually keyed || fail "Enter did not select Button_Panel and put the marker on it"
echo "ok: Tab, Tab and Enter selected the second target, Button_Panel, and moved the marker onto it"

click_at 36 28
redropped() { shot redropped && near redropped 112 250 "$PURPLE" && near redropped 178 146 "$PURPLE"; }
eventually redropped || fail "no rays after the click on the Lumifan button"
marker_at redropped 96 10 || fail "the marker is not beside the source"
xdotool key Escape
escaped() { no_rays escaped && marker_at escaped 56 16; }
eventually escaped || fail "Escape did not remove the rays and send the marker home"
echo "ok: Escape removed the rays and sent the marker home"

# ---- A press on a ray selects its target --------------------------------------------------
# The ray to Button_Panel, chosen before, is yellow now.
click_at 36 28
yellowed() { shot yellowed && near yellowed 181 254 "$YELLOW" && near yellowed 112 250 "$PURPLE"; }
eventually yellowed || fail "the ray to the target chosen with the keyboard is not yellow"
click_at 181 254
selected() { no_rays selected && [ "$(edit_text selected)" -gt 20 ]; }
eventually selected || fail "the press on the ray to Button_Panel did not select it"
marker_at selected 220 272 || fail "the marker is not inside Button_Panel at (36, 8)"
[ "$(changed_pixels keyed selected 0 0 "$WIDTH" "$HEIGHT")" -eq 0 ] ||
    fail "the press on the ray left the window otherwise than Tab, Tab and Enter did"
echo "ok: the press on a ray named its target, moved the marker onto it, removed the rays, as the keys did"

# ---- In the next drop the selected target's ray is yellow ---------------------------------
click_at 36 28
again() { shot again && near again 181 254 "$YELLOW" && near again 112 250 "$PURPLE"; }
eventually again || fail "the ray to the selected target is not yellow in the next drop"
echo "ok: the ray to the previously selected target is yellow, the others purple"

# ---- A press elsewhere removes the rays and sends the marker home -------------------------
click_at 260 120
home() { no_rays home && marker_at home 56 16; }
eventually home || fail "the press elsewhere did not remove the rays and send the marker home"
[ "$(edit_text home)" -gt 20 ] || fail "the edit lost the selected target's name"
echo "ok: a press elsewhere removed the rays and sent the marker home"

# ---- Under ---------------------------------------------------------------------------------
click_at $UNDER
eventually shows under $UNDER "$BLACK" || fail "Under is not checked after the click"
click_at 36 28
# The ray to Button_Panel is still yellow: that target is still the selected one.
under() { shot under2 && near under2 112 250 "$PURPLE" && near under2 178 146 "$PURPLE"; }
eventually under || fail "no rays after Under"
! near under2 112 100 "$PURPLE" || fail "with Under the ray to Button is drawn over the memo"
click_at 260 120
eventually no_rays after_under || fail "the rays did not go"
echo "ok: with Under the rays pass under the memo"

# ---- model 3 -------------------------------------------------------------------------------
# Its rays have no heads, so every ray keeps the link's own end, on the line towards its
# target's centre: the ray to Button ends at (78, 264) on its top edge and passes (80, 250).
click_at $MODEL3
eventually shows model3 $MODEL3 "$BLACK" || fail "model 3 is not checked after the click"
click_at 36 28
red() { shot red && near red 80 250 "$RED" && near red 178 146 "$RED"; }
eventually red || fail "the rays are not red with model 3"
[ "$(colour_pixels red 68 250 25 1 "$RED")" -eq 2 ] || fail "the red ray is not 2 pixels wide"
[ "$(colour_pixels red 66 244 26 20 "$BLUE")" -eq 0 ] || fail "the red rays have heads"
echo "ok: with model 3 the rays are red, 2 pixels wide, without heads"

# ---- Closing the window while the rays are shown ------------------------------------------
close_and_expect_success "$closer"
echo "screenshots in $shots"
