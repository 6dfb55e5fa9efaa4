#!/usr/bin/env bash
# The tool bar and its keys on a real X display: G lays the char grid over the canvas,
# C and B show and hide the two palette windows over the picture, and a zoom button
# enlarges the canvas.
source "$(dirname "$0")/e2e_lib.sh"

e2e_start
e2e_canvas
e2e_wait start has_region "$CANVAS_X" "$CANVAS_Y" 64 64 000000

# The client area's top: the char grid button's dark-blue lines lie 8 pixels below it.
CLIENT_Y=$(($(e2e_top 145 00006E) - 8))
((CLIENT_Y <= 72)) || e2e_fail "no char grid button in the tool bar"
away() { e2e_move 1500 $((CANVAS_Y + CANVAS_H - 5)); }

# G: the char grid's lines cross the empty picture; G again takes them away.
e2e_key g
e2e_wait grid lacks_region "$CANVAS_X" "$CANVAS_Y" 64 64 000000
e2e_key g
e2e_wait nogrid has_region "$CANVAS_X" "$CANVAS_Y" 64 64 000000

# C: the Full Palette window lies over the picture's left part, its full palette
# holding the 225 mixes (its title strip has the colour of the picture window's, on
# the same rows). B: the Border Palette window beside it.
full_cell() { echo $((3 + 94 + 16 * $1 + 2)) $((CLIENT_Y + 43 + 35 + 16 * $2 + 2)); }
border_cell() { echo $((345 + 10 + 16 * $1 + 2)) $((CLIENT_Y + 43 + 30 + 16 * $2 + 2)); }
full_shown() {
    has_pixel $(full_cell 14 14) FEFEFE && has_pixel $(full_cell 2 0) 00009D &&
        lacks_region "$CANVAS_X" "$CANVAS_Y" 40 300 000000
}
border_shown() { has_pixel $(border_cell 1 1) 0000CA; }
hidden() {
    has_region "$CANVAS_X" "$CANVAS_Y" 40 300 000000 && lacks_pixel $(full_cell 14 14) FEFEFE &&
        lacks_pixel $(border_cell 1 1) 0000CA
}
e2e_key c
e2e_wait palette full_shown
e2e_key b
e2e_wait border border_shown
e2e_key c b
e2e_wait hidden hidden

# 7 moves the real pointer right by 4 screen pixels (zoom level 1), and by 8 at the
# next press while it is still held; after the key's release the next step is 4
# again. Ctrl+9 moves it up by one pixel. Each press waits until the pointer has
# moved, so that the next comes after it.
e2e_move 700 600
e2e_keydown 7
e2e_wait_pointer 704 600
e2e_keydown 7
e2e_wait_pointer 712 600
e2e_keyup 7
e2e_key ctrl+9
e2e_wait_pointer 712 599
e2e_key 7
e2e_wait_pointer 716 599

# 0 clicks whatever lies under the pointer: here the Full Palette window's button.
e2e_move $((212 + 16)) $((CLIENT_Y + 3 + 16))
e2e_key 0
e2e_wait clicked full_shown
e2e_key c
away
e2e_wait hidden hidden

# A zoom button: level 2 doubles the canvas, which then fills the scroll box.
e2e_expect $((36 + 2)) $((CLIENT_Y + 3 + 16)) FFFFFF
e2e_move $((36 + 16)) $((CLIENT_Y + 3 + 16))
xdotool click 1
away
zoomed() {
    local w
    read -r _ _ w _ < <("$PROBE" canvas "$E2E_LAST_SHOT") && ((w > 1024))
}
e2e_wait zoom2 zoomed
echo "toolbar e2e: client area at y $CLIENT_Y, canvas at $CANVAS_X,$CANVAS_Y"
