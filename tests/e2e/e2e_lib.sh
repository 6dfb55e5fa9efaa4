# Shared by the end-to-end tests: run the real editor under Xvfb, drive it with
# xdotool, take screenshots and read them with the probe.
#
# A test script sources this with GLIMMERDRAW and PROBE set (ctest passes them) and
# calls e2e_start [ARGS...] first.
#
# Nothing here sleeps for a fixed time: every step waits until the screen (or the
# pointer) shows what it should, up to E2E_TIMEOUT seconds, so that a busy machine
# only makes a test slower. The X server queues input in order, but the editor merges
# pointer moves that wait in its queue into the last one; a test that needs a move
# seen waits for its effect before it sends the next.
set -euo pipefail

E2E_SCREEN="${E2E_SCREEN:-1600x1000x24}"
E2E_TIMEOUT="${E2E_TIMEOUT:-30}"

# Re-run the calling script inside a fresh X server of its own.
if [ -z "${E2E_IN_XVFB:-}" ]; then
    export E2E_IN_XVFB=1
    exec bash "$(dirname "${BASH_SOURCE[0]}")/../support/own_x_server.sh" "$E2E_SCREEN" bash "$0" "$@"
fi

E2E_TMP="$(mktemp -d)"
E2E_PID=""
# Settings and recovery files of the test's own, never the user's.
export XDG_CONFIG_HOME="$E2E_TMP/config" XDG_DATA_HOME="$E2E_TMP/data"
E2E_LAST_SHOT=""
E2E_WM_PID=""
e2e_cleanup() {
    [ -n "$E2E_PID" ] && kill "$E2E_PID" 2>/dev/null || true
    [ -n "$E2E_WM_PID" ] && kill "$E2E_WM_PID" 2>/dev/null || true
    # E2E_KEEP=FOLDER keeps the screenshots for a person to look at.
    [ -n "${E2E_KEEP:-}" ] && mkdir -p "$E2E_KEEP" && cp "$E2E_TMP"/shot-*.bmp "$E2E_KEEP"/ 2>/dev/null || true
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

# A window manager (openbox) over the test's screen, as users have one; it goes when the
# test ends.
e2e_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
e2e_window_manager() {
    openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
    E2E_WM_PID=$!
    e2e_until "openbox to manage the screen" e2e_wm_running
}

e2e_fail() {
    echo "e2e: $*" >&2
    [ -n "$E2E_LAST_SHOT" ] && cp "$E2E_LAST_SHOT" "${TMPDIR:-/tmp}/glimmer-e2e-failed.bmp" 2>/dev/null &&
        echo "e2e: last screenshot kept in ${TMPDIR:-/tmp}/glimmer-e2e-failed.bmp" >&2
    exit 1
}

# Take a screenshot; its path is in E2E_LAST_SHOT. (BMP: far quicker to write and read
# than PNG, which counts when a wait takes many.)
e2e_shot() {
    E2E_LAST_SHOT="$E2E_TMP/shot-$1.bmp"
    import -window root "$E2E_LAST_SHOT"
}

# e2e_until WHAT COMMAND...: run COMMAND until it succeeds. After E2E_TIMEOUT seconds
# it runs once more with its messages shown, and the test fails.
e2e_until() {
    local what=$1 deadline=$((SECONDS + E2E_TIMEOUT))
    shift
    until "$@" 2>/dev/null; do
        if ((SECONDS >= deadline)); then
            "$@" || true
            e2e_fail "waited ${E2E_TIMEOUT} s in vain for $what"
        fi
        sleep 0.02
    done
}

e2e_shot_then() {  # NAME COMMAND...: a screenshot, then COMMAND on it
    e2e_shot "$1"
    shift
    "$@"
}

# e2e_wait NAME CHECK...: take screenshots (shot-NAME) until CHECK, a command that
# reads E2E_LAST_SHOT, succeeds on one. CHECK must not fail the test itself: use the
# has_* forms below, and chain several with && in a function.
e2e_wait() {
    local name=$1
    shift
    e2e_until "$name ($*)" e2e_shot_then "$name" "$@"
}

# Checks on the last screenshot, for e2e_wait.
has_pixel() { "$PROBE" expect "$E2E_LAST_SHOT" "$1" "$2" "$3"; }  # X Y RRGGBB
lacks_pixel() {  # X Y RRGGBB: the pixel is some other colour
    local got
    got="$("$PROBE" pixel "$E2E_LAST_SHOT" "$1" "$2")" || return 1
    [ "$got" != "$3" ] || { echo "probe: pixel ($1, $2) is still $3" >&2; return 1; }
}
has_region() { "$PROBE" region "$E2E_LAST_SHOT" "$1" "$2" "$3" "$4" "$5"; }  # X Y W H RRGGBB
lacks_region() {  # X Y W H RRGGBB: some pixel of the rectangle is another colour
    ! "$PROBE" region "$E2E_LAST_SHOT" "$1" "$2" "$3" "$4" "$5" 2>/dev/null ||
        { echo "probe: region ($1, $2, $3x$4) is still all $5" >&2; return 1; }
}
has_above() { "$PROBE" above "$E2E_LAST_SHOT" "$1" "$2" "$3"; }  # X Y RRGGBB: in column X above row Y
has_ants() {  # X Y DX DY N: a quarter to three quarters of N pixels along a line are white
    local white
    white="$("$PROBE" count "$E2E_LAST_SHOT" "$1" "$2" "$3" "$4" "$5" FFFFFF)" || return 1
    ((white * 4 >= $5 && white * 4 <= 3 * $5)) ||
        { echo "probe: $white of $5 pixels from ($1, $2) are white, not an ant line" >&2; return 1; }
}
has_canvas() { "$PROBE" canvas "$E2E_LAST_SHOT" >/dev/null; }

e2e_wait_pixel() { e2e_wait pixel has_pixel "$@"; }     # X Y RRGGBB
e2e_wait_region() { e2e_wait region has_region "$@"; }  # X Y W H RRGGBB

# Waits for the real pointer to stand at X Y.
pointer_at() {
    local at
    at="$(xdotool getmouselocation | sed -E 's/x:([0-9]+) y:([0-9]+).*/\1 \2/')"
    [ "$at" = "$1 $2" ] || { echo "e2e: the pointer is at $at, not $1 $2" >&2; return 1; }
}
e2e_wait_pointer() { e2e_until "the pointer at $1 $2" pointer_at "$1" "$2"; }

# Moves the pointer and returns once the X server has it there.
e2e_move() { xdotool mousemove --sync "$1" "$2"; }

# e2e_key KEY...: key presses sent to the editor's window. keydown and keyup alike.
# These come with no time stamp, so a release followed by a press of the same key is
# taken for key repeat when both are queued together: send something between them.
e2e_key() { e2e_to_window key "$@"; }
e2e_keydown() { e2e_to_window keydown "$@"; }
e2e_keyup() { e2e_to_window keyup "$@"; }
e2e_to_window() {
    local err rc=0
    err="$(xdotool "$1" --window "$E2E_WINDOW" "${@:2}" 2>&1 >/dev/null)" || rc=$?
    # xdotool's note on the X server's pointer-root focus says nothing about the test.
    err="$(grep -v 'XGetInputFocus returned' <<<"$err" || true)"
    [ -z "$err" ] || echo "$err" >&2
    return "$rc"
}

# The converter beside the editor, and the MGS file MGS it makes of the ZX screen SCR.
E2E_CONVERT="$(dirname "$GLIMMERDRAW")/glimmerdraw-convert"
e2e_mgs_from_screen() {  # SCR MGS
    "$E2E_CONVERT" "$1" "$2" || e2e_fail "the converter failed"
}

# As MGS at PATH: a ZX screen whose first cell is bright blue and the rest bright red,
# every pixel paper.
e2e_blue_red_picture() {  # PATH
    {
        head -c 6144 /dev/zero                 # every pixel paper
        printf '\110'                          # cell (0, 0): bright, blue paper
        head -c 767 /dev/zero | tr '\0' '\120' # the rest: bright, red paper
    } >"$E2E_TMP/screen.scr"
    e2e_mgs_from_screen "$E2E_TMP/screen.scr" "$1"
}

# Start the editor and wait until its window is shown and painted: its canvas frame
# is on the screen. The last screenshot is then that window.
e2e_start() {
    QT_QPA_PLATFORM=xcb "$GLIMMERDRAW" "$@" >"$E2E_TMP/app.log" 2>&1 &
    E2E_PID=$!
    E2E_WINDOW="$(timeout "$E2E_TIMEOUT" xdotool search --sync --onlyvisible --name 'Glimmerdraw x0.90' |
        head -n 1)" || e2e_fail "the main window did not appear"
    e2e_wait start has_canvas
}

# Prints the topmost row of column X of the last screenshot that is RRGGBB.
e2e_top() {  # X RRGGBB
    "$PROBE" top "$E2E_LAST_SHOT" "$1" "$2" || e2e_fail "no $2 in column $1"
}

# Sets CANVAS_X CANVAS_Y CANVAS_W CANVAS_H from the last screenshot.
e2e_canvas() {
    read -r CANVAS_X CANVAS_Y CANVAS_W CANVAS_H < <("$PROBE" canvas "$E2E_LAST_SHOT") ||
        e2e_fail "no canvas found"
}

# Assertions on the last screenshot: they fail the test at once.
e2e_expect() {  # X Y RRGGBB: a pixel of the last screenshot
    has_pixel "$@" || e2e_fail "pixel ($1, $2) is not $3"
}

e2e_above() {  # X Y RRGGBB: some pixel of column X above row Y
    has_above "$@" || e2e_fail "no $3 above ($1, $2)"
}

e2e_region() {  # X Y W H RRGGBB
    has_region "$@" || e2e_fail "region ($1, $2, $3x$4) is not $5"
}

# Run a command until it succeeds, every 0.1 s, for at most SECONDS: e2e_poll 20 CMD...
e2e_poll() {
    local limit=$(( $1 * 10 )); shift
    for ((i = 0; i < limit; i++)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}
