#!/usr/bin/env bash
# The mixed-colour brush and the new tools as a person uses them. A picture whose first
# four cells have four different colours (and a white line in each) gets a MIX stroke
# across them: every pixel of the stroke shows exactly the chosen mix. Then, on the
# black below, a rectangle, a flood fill inside it in another mix, and an ellipse leave
# exactly the pixels of a reference the test draws itself.
source "$(dirname "$0")/e2e_lib.sh"

# A ZX screen: cells 0..3 of row 0 bright blue, red, green and cyan paper with bright
# white ink, a line of ink dots in each at picture line 1; everything else black.
{
    head -c 256 /dev/zero
    printf '\252\252\252\252'               # line 1: ink dots in cells 0..3
    head -c $((6144 - 260)) /dev/zero
    printf '\117\127\147\157'               # bright: blue, red, green, cyan paper, white ink
    head -c $((768 - 4)) /dev/zero
} >"$E2E_TMP/cells.scr"
e2e_mgs_from_screen "$E2E_TMP/cells.scr" "$E2E_TMP/cells.mgs"

e2e_start "$E2E_TMP/cells.mgs"
e2e_canvas
[ "$CANVAS_W" -eq 1024 ] || e2e_fail "canvas is $CANVAS_W wide, not 1024"
((CANVAS_H >= 4 * 112)) || e2e_fail "canvas shows only $CANVAS_H rows"
e2e_wait picture has_region "$CANVAS_X" "$CANVAS_Y" 4 4 0000FE
at() { echo $((CANVAS_X + 4 * $1 + 1)) $((CANVAS_Y + 4 * $2 + 1)); }  # picture pixel X Y
away() { e2e_move "$((CANVAS_X + 1000))" "$((CANVAS_Y + 4 * 100))"; }
away

# The current colour, picked from the Full Palette: entry INK0+INK1 takes the cell of
# its colour (bright yellow with red: E6 9D 00, or with the screens swapped).
pick() {  # RRGGBB
    e2e_key 4 c
    palette_shown() { read -r cell_x cell_y < <("$PROBE" find "$E2E_LAST_SHOT" 16 16 "$1"); }
    e2e_wait palette palette_shown "$1"
    e2e_move $((cell_x + 2)) $((cell_y + 2))
    xdotool click 1
    e2e_key c
    palette_hidden() { ! "$PROBE" find "$E2E_LAST_SHOT" 16 16 "$1" >/dev/null 2>&1; }
    e2e_wait hidden palette_hidden "$1"
    away
}
pick E69D00
e2e_key m

# A MIX stroke along picture line 4 from x = 2 to x = 29, across the four cells, each
# move waiting until its pixel shows the mix.
painted() { has_region $((CANVAS_X + 4 * $1)) $((CANVAS_Y + 4 * 4)) 4 4 E69D00; }
e2e_move $(at 2 4)
xdotool mousedown 1
e2e_wait stroke painted 2
for ((px = 3; px <= 29; px++)); do
    e2e_move $(at "$px" 4)
    e2e_wait stroke painted "$px"
done
xdotool mouseup 1
away
e2e_shot stroke
e2e_region $((CANVAS_X + 4 * 2)) $((CANVAS_Y + 4 * 4)) $((4 * 28)) 4 E69D00
# The cells beyond keep their colours. (Inside the four cells the other pixels take the
# nearest colours the cells can still show beside the mix.)
e2e_region $((CANVAS_X + 4 * 32)) "$CANVAS_Y" 64 32 000000

# A drag with tool KEY from picture pixel to picture pixel; the band shows at picture
# pixel (BX, BY) of the shape while the button is down.
drag() {  # KEY X0 Y0 X1 Y1 BX BY
    e2e_key "$1"
    e2e_move $(at "$2" "$3")
    xdotool mousedown 1
    e2e_move $(at "$4" "$5")
    e2e_wait band lacks_region $((CANVAS_X + 4 * $6 + 1)) $((CANVAS_Y + 4 * $7 + 1)) 2 2 000000
    xdotool mouseup 1
    away
}
# A rectangle on whole cells: its outline is cells' edges, nothing outside shares a cell.
drag r 8 16 39 39 39 39
# The flood fill inside it in plain white with bright white: E6 E6 E6.
pick E6E6E6
e2e_key f
e2e_move $(at 20 28)
xdotool click 1
away
# An ellipse in the same colour further right.
drag e 60 20 96 45 78 20

# The reference: picture lines 16 .. 111, black but for the three shapes. The ellipse
# fills its box: a pixel is inside when its centre is, and its outline is every inside
# pixel with a neighbour (left, right, up, down) outside.
awk 'BEGIN {
    W = 256; H = 96; top = 16
    print "P3"; print W, H; print 255
    x0 = 60; y0 = 20; w = 37; h = 26
    cx = 2 * x0 + w - 1; cy = 2 * y0 + h - 1
    for (y = top; y < top + H; ++y) {
        line = ""
        for (x = 0; x < W; ++x) {
            c = "0 0 0"
            if (x >= 8 && x <= 39 && y >= 16 && y <= 39)
                c = (x == 8 || x == 39 || y == 16 || y == 39) ? "230 157 0" : "230 230 230"
            if (inside(x, y) && !(inside(x - 1, y) && inside(x + 1, y) && inside(x, y - 1) && inside(x, y + 1)))
                c = "230 230 230"
            line = line " " c
        }
        print line
    }
}
function inside(x, y,   dx, dy) {
    if (x < x0 || x >= x0 + w || y < y0 || y >= y0 + h) return 0
    dx = 2 * x - cx; dy = 2 * y - cy
    return dx * dx * h * h + dy * dy * w * w <= w * w * h * h
}' >"$E2E_TMP/reference.ppm"
shapes_drawn() { "$PROBE" image "$E2E_LAST_SHOT" "$CANVAS_X" $((CANVAS_Y + 4 * 16)) "$E2E_TMP/reference.ppm" 4; }
e2e_wait shapes shapes_drawn
echo "mix tools e2e: MIX stroke, rectangle, flood fill and ellipse as drawn"
