#!/usr/bin/env bash
# The selection's keys on a real X display, over a picture whose every cell is blue in
# its left half and red in its right: Ctrl+C over the canvas selects and copies the
# cell under the pointer, Ctrl+Right rotates its pixels, Delete fills it, Ctrl+V puts
# the copy back and Escape removes the frame.
source "$(dirname "$0")/e2e_lib.sh"

{
    head -c 6144 /dev/zero | tr '\0' '\360'  # every line: four ink pixels, four paper
    head -c 768 /dev/zero | tr '\0' '\121'   # bright, red paper, blue ink
} >"$E2E_TMP/screen.scr"
e2e_mgs_from_screen "$E2E_TMP/screen.scr" "$E2E_TMP/picture.mgs"

key() { e2e_key "$@"; }
# The inside of cell (2, 2), away from the frame on its edge: its left and right halves.
cell_is() {  # LEFT RIGHT
    has_region $((x0 + 2)) $((y0 + 2)) 12 28 "$1" && has_region $((x0 + 18)) $((y0 + 2)) 12 28 "$2"
}
# The frame lies on the cell's outermost pixels: some white on its top edge.
framed() { has_ants "$x0" "$y0" 1 0 32; }

e2e_start "$E2E_TMP/picture.mgs"
e2e_canvas
x0=$((CANVAS_X + 2 * 32)) y0=$((CANVAS_Y + 2 * 32))
e2e_wait start cell_is 0000FE FE0000

# The keys take the cell under the last pointer position the editor has seen. A move
# that is still queued when the next arrives is lost, so the pointer stays on the cell
# until the keys have shown their effect.
e2e_move $((x0 + 10)) $((y0 + 10))
key ctrl+c ctrl+Right ctrl+Right ctrl+Right ctrl+Right
# The cell beside it is as it was.
rotated() { cell_is FE0000 0000FE && framed && has_region $((x0 + 34)) $((y0 + 2)) 12 28 0000FE; }
e2e_wait rotated rotated
e2e_move 5 $((CANVAS_Y + CANVAS_H - 5))
e2e_wait away rotated

key Delete
e2e_wait deleted cell_is 000000 000000

e2e_move $((x0 + 10)) $((y0 + 10))
key ctrl+v Escape
# Without the frame the cell's top edge is the picture again.
pasted() {
    cell_is 0000FE FE0000 && has_region "$x0" "$y0" 16 1 0000FE && has_region $((x0 + 16)) "$y0" 16 1 FE0000
}
e2e_wait pasted pasted
e2e_move 5 $((CANVAS_Y + CANVAS_H - 5))
e2e_wait away pasted
echo "edit keys e2e: copy, rotate, delete, paste and remove at $x0,$y0"
