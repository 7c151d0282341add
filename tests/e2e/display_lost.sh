#!/usr/bin/env bash
# The X server goes away under the program, once while it waits for input and once while a
# message box is open: each time the program must end within a few seconds, with status 1
# and one line that says the display was lost. Usage: display_lost.sh APP WORK_DIR
set -uo pipefail
app=$1
work=$2
mkdir -p "$work"

xvfb_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill -KILL -- "-$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- program output:"
    cat "$work/app.log" 2>/dev/null
    exit 1
}

eventually() {
    local i
    for i in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
ended() { [ ! -e "/proc/$app_pid" ] || [ "$(cut -d' ' -f3 "/proc/$app_pid/stat")" = Z ]; }
box_open() {
    local w
    for w in $(xdotool search --classname '' 2>/dev/null); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "E2E message" ] && return 0
    done
    return 1
}

lose_display() { # what is on the screen when the server goes: "window" or "box"
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb_pid=$!
    eventually grep -q '^[0-9]\+$' "$work/display" || fail "the virtual display did not start"
    export DISPLAY=":$(head -1 "$work/display")"

    setsid "$app" >"$work/app.log" 2>&1 &
    app_pid=$!
    local win
    win=$(timeout 10 xdotool search --sync --onlyvisible --name '^Lumifan E2E$' | head -1)
    [ -n "$win" ] || fail "no window appeared"
    if [ "$1" = box ]; then
        # The Message button of e2e_app.cpp, at (16, 160) in the client area.
        eval "$(xdotool getwindowgeometry --shell "$win")"
        xdotool mousemove --sync $((X + 50)) $((Y + 174)) click 1
        eventually box_open || fail "no message box appeared"
    fi

    kill "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
    eventually ended || fail "with a $1 open, the program did not end when the display went away"
    wait "$app_pid"
    local status=$?
    app_pid=
    [ "$status" -eq 1 ] || fail "with a $1 open, the program ended with status $status, not 1"
    [ "$(wc -l <"$work/app.log")" -eq 1 ] || fail "with a $1 open, not exactly one line"
    grep -q "connection to the display $DISPLAY was lost" "$work/app.log" ||
        fail "with a $1 open, the line does not say that the display was lost"
    echo "ok: with a $1 open: $(cat "$work/app.log")"
}

lose_display window
lose_display box
