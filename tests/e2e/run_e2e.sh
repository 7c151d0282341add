#!/usr/bin/env bash
# The program in a real window on a virtual display of its own, used as a user would use
# it - the mouse moves and clicks, keys are typed, the window is closed - and checked on
# screenshots of the display. Usage: run_e2e.sh APP X11_CLOSE SHOT_DIR
set -uo pipefail
app=$1
closer=$2
shots=$3

mkdir -p "$shots"
rm -f "$shots"/*.png "$shots"/*.log "$shots/display"

for tool in Xvfb xdotool import convert compare; do
    command -v "$tool" >/dev/null ||
        { echo "FAIL: $tool is missing; scripts/install-deps.sh --e2e installs it"; exit 1; }
done

xvfb_pid=
app_pid=
# The program runs in a process group of its own (its message box is a child process), so
# a program that hangs goes with all it started.
cleanup() {
    if [ -n "$app_pid" ]; then
        kill -- "-$app_pid" 2>/dev/null
        sleep 0.5
        kill -KILL -- "-$app_pid" 2>/dev/null
    fi
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- program output:"
    cat "$shots/app.log" 2>/dev/null
    exit 1
}

# Retries a check for a few seconds: the program paints when its loop gets to it.
eventually() {
    local i
    for i in $(seq 50); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# ---- Screenshots and pixels (coordinates in the main window's client area) ----------------

shot() { import -window root "$shots/$1.png"; }

# The colour of a pixel as #RRGGBB.
pixel() {
    convert "$shots/$1.png" -crop "1x1+$((X + $2))+$((Y + $3))" -depth 8 txt:- |
        grep -o '#[0-9A-F]\{6\}' | head -1
}

# How many pixels of a rectangle are dark (text, dots, frames).
dark_pixels() {
    convert "$shots/$1.png" -crop "$4x$5+$((X + $2))+$((Y + $3))" +repage -colorspace gray \
        -threshold 50% -format '%[fx:int(w*h*(1-mean)+0.5)]' info:
}

# How many pixels of a rectangle differ between two screenshots.
changed_pixels() {
    local crop="$5x$6+$((X + $3))+$((Y + $4))"
    convert "$shots/$1.png" -crop "$crop" +repage "$shots/a.tmp.png"
    convert "$shots/$2.png" -crop "$crop" +repage "$shots/b.tmp.png"
    compare -metric AE "$shots/a.tmp.png" "$shots/b.tmp.png" null: 2>&1 | cut -d' ' -f1
    rm -f "$shots/a.tmp.png" "$shots/b.tmp.png"
}

# The ids of the windows with exactly that title. xdotool's search by name misses the
# windows of SDL's message boxes, which have no class; it lists them by class all the same.
window_named() {
    local w
    for w in $(xdotool search --classname ''); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && echo "$w"
    done
}

shows() { # shot name, x, y, expected colour
    shot "$1"
    [ "$(pixel "$1" "$2" "$3")" = "$4" ]
}

# ---- The display and the program -----------------------------------------------------------

# The server picks a free display number itself and writes it once it takes connections.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$shots/display" 2>"$shots/xvfb.log" &
xvfb_pid=$!
eventually grep -q '^[0-9]\+$' "$shots/display" || fail "the virtual display did not start"
export DISPLAY=":$(head -1 "$shots/display")"
echo "display $DISPLAY"

setsid "$app" >"$shots/app.log" 2>&1 &
app_pid=$!

win=$(timeout 10 xdotool search --sync --onlyvisible --name '^Lumifan E2E$' | head -1)
[ -n "$win" ] || fail "no window titled 'Lumifan E2E' appeared"
[ "$(xdotool getwindowname "$win")" = "Lumifan E2E" ] || fail "the window has the wrong title"
eval "$(xdotool getwindowgeometry --shell "$win")"
echo "ok: window $win titled 'Lumifan E2E' at $X,$Y, $WIDTH x $HEIGHT"
# There is no window manager to give the window the keyboard.
xdotool windowfocus "$win"

# The layout of e2e_app.cpp: the label at (16, 16), the Greet button at (16, 48) 90 x 28,
# the edit at (120, 52) 200 x 21, the radio buttons at (16, 100) and (16, 124) 100 x 20
# with their 12-pixel circles centred at (22, 110) and (22, 134), Message at (16, 160).
FACE='#C0C0C0'
WHITE='#FFFFFF'
BLACK='#000000'
HINT='#FFFFE1'

eventually shows start 5 5 "$FACE" || fail "the form's face is not painted"
[ "$(pixel start 22 110)" = "$BLACK" ] || fail "the first radio button is not checked"
[ "$(pixel start 22 134)" = "$WHITE" ] || fail "the second radio button is checked"
[ "$(pixel start 200 62)" = "$WHITE" ] || fail "the edit is not white"
[ "$(dark_pixels start 124 56 190 13)" -eq 0 ] || fail "the edit is not empty"
echo "ok: the form is painted: face, checked first radio button, empty edit"

# The mouse rests on the Greet button: its hint appears in a window of its own, which
# leaves the keyboard with the form.
xdotool mousemove --sync $((X + 50)) $((Y + 60))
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
xdotool mousemove --sync $((X + 50)) $((Y + 134)) click 1
eventually shows radio 22 134 "$BLACK" || fail "the second radio button shows no dot"
[ "$(pixel radio 22 110)" = "$WHITE" ] || fail "the first radio button kept its dot"
echo "ok: the second radio button is checked, the first is not"

# Typing into the edit.
xdotool mousemove --sync $((X + 300)) $((Y + 62)) click 1
xdotool type --delay 30 'xyz'
typed() { shot typed && [ "$(changed_pixels radio typed 124 56 190 13)" -gt 20 ]; }
eventually typed || fail "typing changed nothing in the edit"
echo "ok: the typed text shows in the edit"

# Message opens a real message box; Return closes it and the handler goes on.
xdotool mousemove --sync $((X + 50)) $((Y + 174)) click 1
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

# Closing the window, as a window manager asks it to, ends the program with status 0.
"$closer" "$win" || fail "could not ask the window to close"
# The shell collects an ended child at once and keeps its status for wait; until then it
# is a zombie. Under the sanitizers the exit may take a few seconds.
ended() { [ ! -e "/proc/$app_pid" ] || [ "$(cut -d' ' -f3 "/proc/$app_pid/stat")" = Z ]; }
for i in $(seq 150); do
    ended && break
    sleep 0.1
done
ended || fail "the program did not end when its window was closed"
wait "$app_pid"
status=$?
app_pid=

[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "ok: closing the window ended the program with status 0"
echo "screenshots in $shots"
