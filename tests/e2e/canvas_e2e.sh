#!/usr/bin/env bash
# The canvas's mouse tools on a real X display: a press on the Selection tool's
# button, a drag over the canvas with the button held that leaves the marching-ants
# frame around the cells between press and release, and a zoom button that makes
# the canvas twice as large.
source "$(dirname "$0")/e2e_lib.sh"

e2e_start
e2e_shot start
e2e_canvas
[ "$CANVAS_W" -eq 1024 ] || e2e_fail "canvas is $CANVAS_W wide, not 1024"

# The tool bar lies 41 pixels above the picture window, whose sky-blue title strip
# starts one pixel inside its edge; the window's client area starts at x = 0.
strip_top=""
for ((y = 0; y < CANVAS_Y; y++)); do
    if [ "$("$PROBE" pixel "$E2E_LAST_SHOT" $((CANVAS_X + 10)) "$y")" = A6CAF0 ]; then
        strip_top=$y
        break
    fi
done
[ -n "$strip_top" ] || e2e_fail "no title strip above the canvas"
bar_top=$((strip_top - 1 - 41))
button_y=$((bar_top + 3 + 16))

# Selection tool (x = 788 in the tool bar), then a drag from the cell at byte column
# 5, line 30 to the cell at byte column 2, line 60 of the 8x1 picture at zoom 1.
xdotool mousemove $((788 + 16)) "$button_y" click 1
sleep 0.3
xdotool mousemove $((CANVAS_X + 5 * 32 + 10)) $((CANVAS_Y + 30 * 4 + 1))
sleep 0.2
xdotool mousedown 1
for step in 1 2 3 4 5 6; do
    xdotool mousemove $((CANVAS_X + 5 * 32 + 10 - step * 16)) $((CANVAS_Y + 30 * 4 + 1 + step * 40))
    sleep 0.05
done
xdotool mousemove $((CANVAS_X + 2 * 32 + 10)) $((CANVAS_Y + 60 * 4 + 1))
sleep 0.05
xdotool mousemove $((CANVAS_X + 2 * 32 + 11)) $((CANVAS_Y + 60 * 4 + 2))
sleep 0.05
xdotool mouseup 1
# Off the tool's way, so that the pointer hides nothing.
xdotool mousemove 5 $((CANVAS_Y + CANVAS_H - 5))
sleep 0.5
e2e_shot selection

# The frame runs along the rectangle of columns 2..5 and lines 30..60: canvas
# x 64..191, y 120..243. Its edges hold ant dots, black and white; inside and
# outside the picture is still black.
count_white() {  # X0 Y0 DX DY N: how many of N pixels along a line are white
    local n=0 i
    for ((i = 0; i < $5; i++)); do
        [ "$("$PROBE" pixel "$E2E_LAST_SHOT" $(($1 + i * $3)) $(($2 + i * $4)))" = FFFFFF ] && n=$((n + 1))
    done
    echo "$n"
}
x0=$((CANVAS_X + 64)) y0=$((CANVAS_Y + 120))
for edge in "$x0 $y0 1 0" "$x0 $((y0 + 123)) 1 0" "$x0 $y0 0 1" "$((x0 + 127)) $y0 0 1"; do
    # shellcheck disable=SC2086
    white=$(count_white $edge 32)
    [ "$white" -ge 8 ] && [ "$white" -le 24 ] || e2e_fail "edge ($edge) has $white white dots of 32, not an ant line"
done
e2e_region $((x0 + 2)) $((y0 + 2)) 120 118 000000
e2e_region $((x0 + 130)) "$y0" 40 40 000000
e2e_region $((x0 - 40)) "$y0" 30 40 000000

# A second drag, further right and down: the first frame is wiped from the screen.
xdotool mousemove $((CANVAS_X + 20 * 32 + 5)) $((CANVAS_Y + 100 * 4 + 1)) mousedown 1
for step in 1 2 3; do
    xdotool mousemove $((CANVAS_X + 20 * 32 + 5 + step * 30)) $((CANVAS_Y + 100 * 4 + 1 + step * 30))
    sleep 0.05
done
xdotool mousemove $((CANVAS_X + 23 * 32 + 5)) $((CANVAS_Y + 123 * 4 + 1))
sleep 0.05
xdotool mouseup 1
xdotool mousemove 5 $((CANVAS_Y + CANVAS_H - 5))
sleep 0.5
e2e_shot second
e2e_region "$x0" "$y0" 128 1 000000
e2e_region "$x0" "$y0" 1 124 000000
white=$(count_white $((CANVAS_X + 20 * 32)) $((CANVAS_Y + 100 * 4)) 1 0 32)
[ "$white" -ge 8 ] && [ "$white" -le 24 ] || e2e_fail "the second frame's top edge has $white white dots of 32"

# Zoom 2 (x = 36): the canvas is 2048 wide, so it starts at the scroll box's left
# and runs past what the window shows.
xdotool mousemove $((36 + 16)) "$button_y" click 1
sleep 0.5
xdotool mousemove 5 $((CANVAS_Y + CANVAS_H - 5))
sleep 0.3
e2e_shot zoom2
left_before=$CANVAS_X
e2e_canvas
[ "$CANVAS_X" -lt "$left_before" ] || e2e_fail "zoom 2 canvas starts at $CANVAS_X, not left of $left_before"
[ "$CANVAS_W" -gt 1024 ] || e2e_fail "zoom 2 canvas is only $CANVAS_W wide"
echo "canvas e2e: selection frame and zoom 2 at $CANVAS_X,$CANVAS_Y ${CANVAS_W}x${CANVAS_H}"
