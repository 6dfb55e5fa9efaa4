#!/usr/bin/env bash
# The colour corrector and the preview over a real picture on a real X display: the
# corrector shown from its menu, a cell chosen by a click with its colours marked on
# the strips, closed by its icon; then the preview shown by key V, its frame following
# the pointer, and a click in it zooming the canvas and closing it. With E2E_KEEP_SHOTS
# naming a folder, the screenshots are kept there to be looked at.
source "$(dirname "$0")/e2e_lib.sh"

# A gigascreen image whose cells all differ: Screen 0 has paper (c + r) mod 8 and ink
# (3c + 1) mod 8, Screen 1 paper (5r + c) mod 8 and ink 7 - paper, all BRIGHT.
LC_ALL=C awk 'BEGIN {
    for (s = 0; s < 2; s++) {
        for (i = 0; i < 6144; i++) {
            if (s == 0) b = ((i % 32) % 3 == 0) ? 255 : (i % 5 == 0 ? 60 : 0); else b = (int(i / 256) % 2 == 0) ? 240 : 15
            printf "%c", b
        }
        for (i = 0; i < 768; i++) {
            c = i % 32; r = int(i / 32)
            if (s == 0) { p = (c + r) % 8; k = (c * 3 + 1) % 8 } else { p = (r * 5 + c) % 8; k = 7 - p }
            printf "%c", 64 + p * 8 + k
        }
    }
}' >"$E2E_TMP/picture.img"
e2e_mgs_from_screen "$E2E_TMP/picture.img" "$E2E_TMP/picture.mgs"

e2e_start "$E2E_TMP/picture.mgs"
e2e_canvas
keep_shot() { [ -z "${E2E_KEEP_SHOTS:-}" ] || cp "$E2E_LAST_SHOT" "$E2E_KEEP_SHOTS/glimmer-e2e-$1.bmp"; }
pixel() { "$PROBE" pixel "$E2E_LAST_SHOT" "$1" "$2"; }

# The client area: the picture window's title strip lies 42 pixels below its top.
strip_top="$(e2e_top 10 A6CAF0)"
((strip_top < CANVAS_Y)) || e2e_fail "no title strip"
client_top=$((strip_top - 42))

# The corrector at (0, 40) of the client area; Screen 0 at (3, 22) in it, 2:1. Its
# title strip lies on the picture window's, in the same colour; the 16 x 13 close icon
# sits 2 pixels from the strip's right end, its top-left pixel dark.
corr_x=0
corr_y=$((client_top + 40))
img0_x=$((corr_x + 3))
img0_y=$((corr_y + 22))
icon_x=$((corr_x + 2 + (1041 - 4) - 16 - 2 + 1))
icon_y=$((corr_y + 2 + 2 + 1))

# Menu "Color Corrector" (after File, Edit and View), its first item "Show/Hide": the
# keys go to the menu once it is open, its white drop-down under the menu's title (from
# x = 118).
e2e_move 160 $((client_top / 2))
xdotool click 1
e2e_wait menu has_region 121 $((client_top + 2)) 10 18 FFFFFF
xdotool key Down Return
e2e_wait corrector has_pixel "$icon_x" "$icon_y" 0A246A

# Choose cell column 13, row 9 of the 8x8 picture by a click on Screen 0.
col=13
row=9
e2e_move $((img0_x + 16 * col + 5)) $((img0_y + 16 * row + 7))
xdotool click 1
e2e_move 1500 $((CANVAS_Y + CANVAS_H - 5))
# The strips mark the cell's colours: Screen-0 paper and ink, Screen-1 paper and ink.
bright() { [ "$1" -eq 0 ] && echo 0 || echo $((2 * $1)); }
p0=$(bright $(((col + row) % 8)))
i0=$(bright $(((3 * col + 1) % 8)))
p1=$(bright $(((5 * row + col) % 8)))
i1=$(bright $((7 - (5 * row + col) % 8)))
marker() {  # STRIP_X STRIP_Y COLOUR: the marker's black outline and white inside
    has_pixel $(($1 + 16 * $3 + 4)) $(($2 + 4)) 000000 && has_pixel $(($1 + 16 * $3 + 7)) $(($2 + 7)) FFFFFF
}
# The enlarged view's middle cell is the chosen one, 4:1 from the 2:1 image: three
# pixels inside the frame on the outermost pixels.
enlarged() {  # DX DY
    local want
    want="$(pixel $((img0_x + 16 * col + 2 * $1)) $((img0_y + 16 * row + 2 * $2)))" &&
        has_pixel $((corr_x + 8 + 1 + 33 + 4 * $1 + 1)) $((corr_y + 414 + 1 + 33 + 4 * $2 + 1)) "$want"
}
chosen() {
    marker $((corr_x + 139)) $((corr_y + 414)) "$p0" && marker $((corr_x + 139)) $((corr_y + 437)) "$i0" &&
        marker $((corr_x + 655)) $((corr_y + 414)) "$p1" && marker $((corr_x + 655)) $((corr_y + 437)) "$i1" &&
        enlarged 1 1 && enlarged 5 3 && enlarged 6 6
}
e2e_wait chosen chosen
keep_shot corrector

# The close icon hides it.
e2e_move "$icon_x" "$icon_y"
xdotool click 1
e2e_wait closed lacks_pixel "$icon_x" "$icon_y" 0A246A

# Key V: the preview at (24, 56), its border area black (the picture's border), the
# picture at 2:1 at (65, 50) of the border area.
prev_x=24
prev_y=$((client_top + 56))
pic_x=$((prev_x + 3 + 65))
pic_y=$((prev_y + 22 + 50))
xdotool key v
e2e_wait preview has_region $((prev_x + 3 + 10)) $((prev_y + 22 + 10)) 40 30 000000
# The frame follows the pointer: its top edge at char (3, 4), white on odd, grey on
# even pixels. The preview shows what the canvas shows: picture pixel (250, 185).
e2e_move $((pic_x + 16 * 3 + 5)) $((pic_y + 16 * 4 + 5))
e2e_move $((pic_x + 16 * 3 + 9)) $((pic_y + 16 * 4 + 9))
framed() {
    local want
    want="$(pixel $((CANVAS_X + 4 * 250 + 1)) $((CANVAS_Y + 4 * 185 + 1)))" &&
        has_pixel $((pic_x + 2 * 250 + 1)) $((pic_y + 2 * 185 + 1)) "$want" &&
        has_pixel $((pic_x + 16 * 3 + 1)) $((pic_y + 16 * 4)) FFFFFF &&
        has_pixel $((pic_x + 16 * 3 + 2)) $((pic_y + 16 * 4)) 808080
}
e2e_wait framed framed
keep_shot preview

# A click zooms the canvas to level 2 there and closes the preview: the picture then
# fills the picture window, also the bare strip left of the preview.
bare="$(pixel 10 $((CANVAS_Y + 10)))"
e2e_region 5 "$CANVAS_Y" 15 300 "$bare"
xdotool click 1
zoomed() {
    lacks_pixel $((prev_x + 3 + 10)) $((prev_y + 22 + 10)) 000000 && lacks_region 5 "$CANVAS_Y" 15 300 "$bare"
}
e2e_wait zoomed zoomed
keep_shot zoomed
echo "views e2e: corrector and preview at client top $client_top"
