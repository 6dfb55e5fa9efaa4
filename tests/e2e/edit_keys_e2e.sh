#!/usr/bin/env bash
# The selection's keys on a real X display, over a picture whose every cell is blue in
# its left half and red in its right: Ctrl+C over the canvas selects and copies the
# cell under the pointer, Ctrl+Right rotates its pixels, Delete fills it, Ctrl+V puts
# the copy back and Escape removes the frame.
source "$(dirname "$0")/e2e_lib.sh"

CONVERT="$(dirname "$GLIMMERDRAW")/glimmerdraw-convert"
{
    head -c 6144 /dev/zero | tr '\0' '\360'  # every line: four ink pixels, four paper
    head -c 768 /dev/zero | tr '\0' '\121'   # bright, red paper, blue ink
} >"$E2E_TMP/screen.scr"
"$CONVERT" "$E2E_TMP/screen.scr" "$E2E_TMP/picture.mgs" || e2e_fail "the converter failed"

key() {
    xdotool key --window "$E2E_WINDOW" "$1"
    sleep 0.3
}
# The inside of cell (2, 2), away from the frame on its edge: its left and right halves.
expect_cell() {  # LEFT RIGHT
    e2e_region $((x0 + 2)) $((y0 + 2)) 12 28 "$1"
    e2e_region $((x0 + 18)) $((y0 + 2)) 12 28 "$2"
}

e2e_start "$E2E_TMP/picture.mgs"
e2e_shot start
e2e_canvas
x0=$((CANVAS_X + 2 * 32)) y0=$((CANVAS_Y + 2 * 32))
expect_cell 0000FE FE0000

xdotool mousemove $((x0 + 10)) $((y0 + 10))
sleep 0.3
key ctrl+c
for _ in 1 2 3 4; do key ctrl+Right; done
xdotool mousemove 5 $((CANVAS_Y + CANVAS_H - 5))
sleep 0.3
e2e_shot rotated
expect_cell FE0000 0000FE
# The frame lies on the cell's outermost pixels: some white on its top edge.
white=0
for ((i = 0; i < 32; i++)); do
    [ "$("$PROBE" pixel "$E2E_LAST_SHOT" $((x0 + i)) "$y0")" = FFFFFF ] && white=$((white + 1))
done
[ "$white" -ge 8 ] || e2e_fail "no frame on the selected cell ($white white pixels)"
# The cell beside it is as it was.
e2e_region $((x0 + 34)) $((y0 + 2)) 12 28 0000FE

key Delete
e2e_shot deleted
expect_cell 000000 000000

xdotool mousemove $((x0 + 10)) $((y0 + 10))
sleep 0.3
key ctrl+v
key Escape
xdotool mousemove 5 $((CANVAS_Y + CANVAS_H - 5))
sleep 0.5
e2e_shot pasted
expect_cell 0000FE FE0000
# Without the frame the cell's top edge is the picture again.
e2e_region "$x0" "$y0" 16 1 0000FE
e2e_region $((x0 + 16)) "$y0" 16 1 FE0000
echo "edit keys e2e: copy, rotate, delete, paste and remove at $x0,$y0"
