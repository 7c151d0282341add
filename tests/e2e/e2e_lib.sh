# What the end-to-end scripts share: a virtual display of their own, the program under test
# in a real window on it, screenshots and their pixels, and closing the window as a window
# manager would. Sourced by a script that sets shots (the folder for screenshots and logs)
# and then calls start_program (or start_display).

for tool in Xvfb xdotool xprop import convert compare; do
    command -v "$tool" >/dev/null ||
        { echo "FAIL: $tool is missing; scripts/install-deps.sh --e2e installs it"; exit 1; }
done

mkdir -p "$shots"
rm -f "$shots"/*.png "$shots"/*.log "$shots/display"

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

# Retries a check for up to ten seconds, as long as start_program waits for a window: the
# program paints when its loop gets to it, and with every test running at once a new
# program's first window once took more than five. A slow run (under memcheck) sets
# E2E_TRIES to wait longer.
eventually() {
    local i
    for i in $(seq "${E2E_TRIES:-100}"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# ---- Screenshots and pixels (coordinates in the main window's client area) ----------------

# The colours of a form's face, of an edit's or a radio button's ground and of its dot.
FACE='#C0C0C0'
WHITE='#FFFFFF'
BLACK='#000000'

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

# How many pixels of a rectangle have exactly that colour.
colour_pixels() { # shot, x, y, width, height, colour
    convert "$shots/$1.png" -crop "$4x$5+$((X + $2))+$((Y + $3))" +repage -fill black \
        +opaque "$6" -fill white -opaque "$6" -colorspace gray \
        -format '%[fx:int(w*h*mean+0.5)]' info:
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

# Moves the mouse to a point of the client area, and clicks there when asked.
point_at() { xdotool mousemove --sync $((X + $1)) $((Y + $2)); }
click_at() { point_at "$1" "$2" && xdotool click 1; }

# ---- The display and the program -----------------------------------------------------------

# Starts a virtual display of its own, of the size E2E_SCREEN gives (800 x 600 without it),
# and points DISPLAY at it.
start_display() {
    # The server picks a free display number itself and writes it once it takes connections.
    # A server that has resources keeps them when its last client goes.
    local keep=()
    [ -n "${E2E_XRESOURCES:-}" ] && keep=(-noreset)
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-800x600}x24" -nolisten tcp "${keep[@]}" \
        3>"$shots/display" 2>"$shots/xvfb.log" &
    xvfb_pid=$!
    eventually grep -q '^[0-9]\+$' "$shots/display" || fail "the virtual display did not start"
    export DISPLAY=":$(head -1 "$shots/display")"
    # The resources a desktop session would give its programs, as E2E_XRESOURCES says.
    if [ -n "${E2E_XRESOURCES:-}" ]; then
        xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$E2E_XRESOURCES" ||
            fail "could not set the display's resources"
    fi
    echo "display $DISPLAY"
}

# Starts a virtual display and the program on it, and waits for its window: win is its id,
# X, Y, WIDTH and HEIGHT its client area on the display. A slow run (under memcheck) sets
# E2E_WINDOW_SECONDS to wait longer for the window.
start_program() { # title of its window, the command that runs the program
    local title=$1
    shift
    start_display
    setsid "$@" >"$shots/app.log" 2>&1 &
    app_pid=$!

    win=$(timeout "${E2E_WINDOW_SECONDS:-10}" xdotool search --sync --onlyvisible \
        --name "^$title\$" | head -1)
    [ -n "$win" ] || fail "no window titled '$title' appeared"
    [ "$(xdotool getwindowname "$win")" = "$title" ] || fail "the window has the wrong title"
    eval "$(xdotool getwindowgeometry --shell "$win")"
    echo "ok: window $win titled '$title' at $X,$Y, $WIDTH x $HEIGHT"
    # There is no window manager to give the window the keyboard.
    xdotool windowfocus "$win"
}

# The shell collects an ended child at once and keeps its status for wait; until then it is
# a zombie.
ended() { [ ! -e "/proc/$app_pid" ] || [ "$(cut -d' ' -f3 "/proc/$app_pid/stat" 2>/dev/null)" = Z ]; }

# Waits for the program to end, or fails with that message, and sets status to its exit
# status.
collect_program() { # message
    eventually ended || fail "$1"
    wait "$app_pid"
    status=$?
    app_pid=
}

# Closes the window, as a window manager asks it to, and expects the program to end with
# status 0.
close_and_expect_success() { # x11_close
    "$1" "$win" || fail "could not ask the window to close"
    # Under the sanitizers the exit may take a few seconds.
    E2E_TRIES=150 collect_program "the program did not end when its window was closed"
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
    echo "ok: closing the window ended the program with status 0"
}
