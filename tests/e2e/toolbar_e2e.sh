#!/usr/bin/env bash
# The tool bar and its keys on a real X display: G lays the char grid over the canvas,
# C and B show and hide the two palette windows over the picture, and a zoom button
# enlarges the canvas.
source "$(dirname "$0")/e2e_lib.sh"

pixel() { "$PROBE" pixel "$E2E_LAST_SHOT" "$1" "$2"; }
all_black() { "$PROBE" region "$E2E_LAST_SHOT" "$1" "$2" "$3" "$4" 000000 2>/dev/null; }
key() {
    xdotool key --window "$E2E_WINDOW" "$1"
    sleep 0.4
}

e2e_start
e2e_shot start
e2e_canvas
e2e_region "$CANVAS_X" "$CANVAS_Y" 64 64 000000

# The client area's top: the char grid button's dark-blue lines lie 8 pixels below it.
CLIENT_Y=""
for y in $(seq 0 80); do
    if [ "$(pixel 145 "$y")" = "00006E" ]; then CLIENT_Y=$((y - 8)); break; fi
done
[ -n "$CLIENT_Y" ] || e2e_fail "no char grid button in the tool bar"

# G: the char grid's lines cross the empty picture; G again takes them away.
key g
e2e_shot grid
all_black "$CANVAS_X" "$CANVAS_Y" 64 64 && e2e_fail "G drew no char grid"
key g
e2e_shot nogrid
e2e_region "$CANVAS_X" "$CANVAS_Y" 64 64 000000

# C: the Full Palette window lies over the picture's left part, its title strip sky blue
# and its full palette holding the 225 mixes; the window button is pressed in.
key c
e2e_shot palette
e2e_expect 250 $((CLIENT_Y + 43 + 8)) A6CAF0
e2e_expect $((3 + 94 + 16 * 14 + 2)) $((CLIENT_Y + 43 + 35 + 16 * 14 + 2)) FEFEFE
e2e_expect $((3 + 94 + 16 * 2 + 2)) $((CLIENT_Y + 43 + 35 + 16 * 0 + 2)) 00009D
all_black "$CANVAS_X" "$CANVAS_Y" 40 300 && e2e_fail "C showed no palette window over the canvas"

# B: the Border Palette window beside it.
key b
e2e_shot border
e2e_expect $((345 + 140)) $((CLIENT_Y + 43 + 8)) A6CAF0
e2e_expect $((345 + 10 + 16 * 1 + 2)) $((CLIENT_Y + 43 + 30 + 16 * 1 + 2)) 0000CA

key c
key b
e2e_shot hidden
e2e_region "$CANVAS_X" "$CANVAS_Y" 40 300 000000
[ "$(pixel $((3 + 94 + 16 * 14 + 2)) $((CLIENT_Y + 43 + 35 + 16 * 14 + 2)))" != "FEFEFE" ] || e2e_fail "C did not hide the Full Palette window"

# 7 moves the real pointer right by 4, then 8 screen pixels (zoom level 1); after the
# key's release the next step is 4 again. Ctrl+9 moves it up by one pixel.
pointer() { xdotool getmouselocation | sed -E 's/x:([0-9]+) y:([0-9]+).*/\1 \2/'; }
xdotool mousemove 700 600
sleep 0.2
xdotool keydown --window "$E2E_WINDOW" 7; sleep 0.2
xdotool keyup --window "$E2E_WINDOW" 7; sleep 0.2
[ "$(pointer)" = "704 600" ] || e2e_fail "7 put the pointer at $(pointer), not 704 600"
xdotool key --window "$E2E_WINDOW" ctrl+9; sleep 0.3
[ "$(pointer)" = "704 599" ] || e2e_fail "Ctrl+9 put the pointer at $(pointer), not 704 599"

# 0 clicks whatever lies under the pointer: here the Full Palette window's button.
xdotool mousemove $((212 + 16)) $((CLIENT_Y + 3 + 16))
sleep 0.2
key 0
e2e_shot clicked
e2e_expect 250 $((CLIENT_Y + 43 + 8)) A6CAF0
key c

# A zoom button: level 2 doubles the canvas, which then fills the scroll box.
if [ "$(pixel $((36 + 2)) $((CLIENT_Y + 3 + 16)))" = "FFFFFF" ]; then
    xdotool mousemove $((36 + 16)) $((CLIENT_Y + 3 + 16)) click 1
    sleep 0.5
    e2e_shot zoom2
    read -r _ _ W2 H2 < <("$PROBE" canvas "$E2E_LAST_SHOT") || true
    [ "${W2:-0}" -ne 1024 ] || e2e_fail "the zoom button left the canvas 1024 pixels wide"
else
    echo "toolbar e2e: no zoom buttons in the tool bar yet, zoom not checked"
fi
echo "toolbar e2e: client area at y $CLIENT_Y, canvas at $CANVAS_X,$CANVAS_Y"
