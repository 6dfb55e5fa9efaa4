#!/usr/bin/env bash
# The canvas's mouse tools on a real X display: a press on the Selection tool's
# button, a drag over the canvas with the button held that leaves the marching-ants
# frame around the cells between press and release, and a zoom button that makes
# the canvas twice as large.
source "$(dirname "$0")/e2e_lib.sh"

e2e_start
e2e_canvas
[ "$CANVAS_W" -eq 1024 ] || e2e_fail "canvas is $CANVAS_W wide, not 1024"

# The tool bar lies 41 pixels above the picture window, whose sky-blue title strip
# starts one pixel inside its edge; the window's client area starts at x = 0.
strip_top="$(e2e_top $((CANVAS_X + 10)) A6CAF0)"
((strip_top < CANVAS_Y)) || e2e_fail "no title strip above the canvas"
bar_top=$((strip_top - 1 - 41))
button_y=$((bar_top + 3 + 16))
away() { e2e_move 5 $((CANVAS_Y + CANVAS_H - 5)); }

# The selection frame on the cells X0 Y0 W H pixels of the canvas: ant dots, black and
# white, along its four edges (their first 32 pixels); inside it the black picture.
framed() {
    local x=$((CANVAS_X + $1)) y=$((CANVAS_Y + $2)) w=$3 h=$4
    has_ants "$x" "$y" 1 0 32 && has_ants "$x" $((y + h - 1)) 1 0 32 &&
        has_ants "$x" "$y" 0 1 32 && has_ants $((x + w - 1)) "$y" 0 1 32 &&
        has_region $((x + 2)) $((y + 2)) $((w - 8)) $((h - 6)) 000000
}

# Selection tool (x = 788 in the tool bar), then a drag from the cell at byte column
# 5, line 30 to the cell at byte column 2, line 60 of the 8x1 picture at zoom 1: the
# rectangle of columns 2..5 and lines 30..60, canvas x 64..191, y 120..243. The
# moves between may merge; the frame shows once the last has been seen, before the
# button goes up.
e2e_move $((788 + 16)) "$button_y"
xdotool click 1
e2e_move $((CANVAS_X + 5 * 32 + 10)) $((CANVAS_Y + 30 * 4 + 1))
xdotool mousedown 1
for step in 1 2 3 4 5 6; do
    e2e_move $((CANVAS_X + 5 * 32 + 10 - step * 16)) $((CANVAS_Y + 30 * 4 + 1 + step * 40))
done
e2e_move $((CANVAS_X + 2 * 32 + 10)) $((CANVAS_Y + 60 * 4 + 1))
e2e_move $((CANVAS_X + 2 * 32 + 11)) $((CANVAS_Y + 60 * 4 + 2))
e2e_wait dragging framed 64 120 128 124
xdotool mouseup 1
# Off the tool's way, so that the pointer hides nothing.
away
# Outside the frame the picture is still black.
first_frame() {
    framed 64 120 128 124 && has_region $((CANVAS_X + 64 + 130)) $((CANVAS_Y + 120)) 40 40 000000 &&
        has_region $((CANVAS_X + 64 - 40)) $((CANVAS_Y + 120)) 30 40 000000
}
e2e_wait selection first_frame

# A second drag, further right and down, to columns 20..23, lines 100..123: the first
# frame is wiped from the screen.
e2e_move $((CANVAS_X + 20 * 32 + 5)) $((CANVAS_Y + 100 * 4 + 1))
xdotool mousedown 1
for step in 1 2 3; do
    e2e_move $((CANVAS_X + 20 * 32 + 5 + step * 30)) $((CANVAS_Y + 100 * 4 + 1 + step * 30))
done
e2e_move $((CANVAS_X + 23 * 32 + 5)) $((CANVAS_Y + 123 * 4 + 1))
e2e_wait dragging framed 640 400 128 96
xdotool mouseup 1
away
second_frame() {
    framed 640 400 128 96 && has_region $((CANVAS_X + 64)) $((CANVAS_Y + 120)) 128 1 000000 &&
        has_region $((CANVAS_X + 64)) $((CANVAS_Y + 120)) 1 124 000000
}
e2e_wait second second_frame

# Zoom 2 (x = 36): the canvas is 2048 wide, so it starts at the scroll box's left
# and runs past what the window shows.
e2e_move $((36 + 16)) "$button_y"
xdotool click 1
away
left_before=$CANVAS_X
zoomed() {
    local x w
    read -r x _ w _ < <("$PROBE" canvas "$E2E_LAST_SHOT") && ((x < left_before && w > 1024))
}
e2e_wait zoom2 zoomed
e2e_canvas
echo "canvas e2e: selection frame and zoom 2 at $CANVAS_X,$CANVAS_Y ${CANVAS_W}x${CANVAS_H}"
