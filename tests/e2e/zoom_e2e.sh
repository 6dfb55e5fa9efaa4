#!/usr/bin/env bash
# The zoom levels below the tool bar's, under a window manager (openbox): Zoom to fit
# shows the whole picture at the largest scale the picture window holds and follows the
# window when it is resized; Ctrl+minus walks down to 2:1 and 1:1 and stays there,
# Ctrl+plus and Ctrl+wheel walk up again; Zoom 1:1 shows the picture pixel for pixel.
# On a 1400 x 800 screen Fit is 3 screen pixels a picture pixel, apart from every fixed level.
export E2E_SCREEN="${E2E_SCREEN:-1400x800x24}"
source "$(dirname "$0")/e2e_lib.sh"

e2e_window_manager

# The first cell bright blue, the rest bright red.
e2e_blue_red_picture "$E2E_TMP/picture.mgs"
e2e_start "$E2E_TMP/picture.mgs"

# The whole canvas at S screen pixels a picture pixel, its frame all round: the first
# cell blue, the cell beside it and the last cell red.
shows_at() {  # S
    local s=$1 x y w h
    read -r x y w h < <("$PROBE" canvas "$E2E_LAST_SHOT") || return 1
    ((w == 256 * s && h == 192 * s)) || { echo "the canvas is ${w}x${h}, not at $s:1" >&2; return 1; }
    CANVAS_X=$x CANVAS_Y=$y
    has_region "$x" "$y" $((8 * s)) $((8 * s)) 0000FE &&
        has_region $((x + 8 * s)) "$y" $((8 * s)) $((8 * s)) FE0000 &&
        has_region $((x + 248 * s)) $((y + 184 * s)) $((8 * s)) $((8 * s)) FE0000
}
# The pointer off the canvas, over the tool bar's right part.
away() { e2e_move 1300 60; }
# At the first start 4:1: 1024 pixels wide, taller than the window shows.
at_four() {
    local x y w h
    read -r x y w h < <("$PROBE" canvas "$E2E_LAST_SHOT") || return 1
    ((w == 1024)) && has_region "$x" "$y" 32 32 0000FE && has_region $((x + 32)) "$y" 32 32 FE0000
}
away
e2e_wait start at_four

# Zoom to fit (Ctrl+Shift+F): the scroll box is about 1400 x 670, so 3.
e2e_key ctrl+shift+f
e2e_wait fit shows_at 3
# A smaller window: Fit follows it down to 2.
xdotool windowsize "$E2E_WINDOW" 900 650
e2e_wait fit-smaller shows_at 2
xdotool windowsize "$E2E_WINDOW" 1400 760
e2e_wait fit-again shows_at 3

# Ctrl+minus from Fit: 2:1, then 1:1, where it stays; Ctrl+plus goes back up.
e2e_key ctrl+minus
e2e_wait minus-1 shows_at 2
e2e_key ctrl+minus
e2e_wait minus-2 shows_at 1
e2e_key ctrl+minus
e2e_key ctrl+plus
e2e_wait plus shows_at 2

# Zoom 1:1 (Ctrl+Shift+O): pixel for pixel, the blue cell 8 pixels across.
e2e_key ctrl+shift+o
e2e_wait one-to-one shows_at 1
e2e_expect $((CANVAS_X + 7)) $((CANVAS_Y + 7)) 0000FE
e2e_expect $((CANVAS_X + 8)) $((CANVAS_Y + 7)) FE0000
e2e_expect $((CANVAS_X + 7)) $((CANVAS_Y + 8)) FE0000

# Ctrl+wheel over the canvas walks up from 1:1 too.
e2e_move $((CANVAS_X + 100)) $((CANVAS_Y + 100))
xdotool keydown ctrl click 4 keyup ctrl
away
e2e_wait wheel shows_at 2
echo "zoom e2e: ok"
