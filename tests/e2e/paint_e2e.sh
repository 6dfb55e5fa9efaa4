#!/usr/bin/env bash
# Painting as a person does it: key 4 chooses the char palette entry INK0+INK1, C shows
# the Full Palette, a click on its bright-white cell makes both inks bright white, C
# hides it again, and a Pencil drag over the canvas with the button held paints the
# picture pixels under the pointer. Ctrl+Z takes the whole stroke back, Ctrl+Y and
# Ctrl+Shift+Z bring it again.
source "$(dirname "$0")/e2e_lib.sh"

e2e_start
e2e_canvas
[ "$CANVAS_W" -eq 1024 ] || e2e_fail "canvas is $CANVAS_W wide, not 1024"
e2e_move "$((CANVAS_X + 500))" "$((CANVAS_Y + 500))"

xdotool key 4 key c
# The full palette's bright white with bright white cell (14, 14): the only 16 x 16
# block of that colour on the screen.
palette_shown() { read -r cell_x cell_y < <("$PROBE" find "$E2E_LAST_SHOT" 16 16 FEFEFE); }
e2e_wait palette palette_shown
e2e_move $((cell_x + 2)) $((cell_y + 2))
xdotool click 1 key c
palette_hidden() { ! "$PROBE" find "$E2E_LAST_SHOT" 16 16 FEFEFE >/dev/null 2>&1; }
e2e_wait hidden palette_hidden

# A stroke along picture line 50 from x = 40 to x = 60, one move per picture pixel.
# Each move waits until the editor has painted its pixel, so that none is merged
# into the next.
y=$((CANVAS_Y + 50 * 4 + 1))
painted() { has_region $((CANVAS_X + $1 * 4)) $((CANVAS_Y + 50 * 4)) 4 4 FEFEFE; }
e2e_move $((CANVAS_X + 40 * 4 + 1)) "$y"
xdotool mousedown 1
e2e_wait stroke painted 40
for ((px = 41; px <= 60; px++)); do
    e2e_move $((CANVAS_X + px * 4 + 1)) "$y"
    e2e_wait stroke painted "$px"
done
xdotool mouseup 1
e2e_move "$((CANVAS_X + 900))" "$((CANVAS_Y + 700))"

# Every picture pixel of the stroke is a 4 x 4 bright white square; the lines above
# and below and the pixels past the ends stay black.
e2e_shot painted
e2e_region $((CANVAS_X + 40 * 4)) $((CANVAS_Y + 50 * 4)) $((21 * 4)) 4 FEFEFE
e2e_region $((CANVAS_X + 40 * 4)) $((CANVAS_Y + 49 * 4)) $((21 * 4)) 4 000000
e2e_region $((CANVAS_X + 40 * 4)) $((CANVAS_Y + 51 * 4)) $((21 * 4)) 4 000000
e2e_region $((CANVAS_X + 39 * 4)) $((CANVAS_Y + 50 * 4)) 4 4 000000
e2e_region $((CANVAS_X + 61 * 4)) $((CANVAS_Y + 50 * 4)) 4 4 000000

xdotool key ctrl+z
e2e_wait_region "$CANVAS_X" "$CANVAS_Y" "$CANVAS_W" "$CANVAS_H" 000000
# Forward again by either key, back again by Ctrl+Z.
xdotool key ctrl+y
e2e_wait_region $((CANVAS_X + 40 * 4)) $((CANVAS_Y + 50 * 4)) $((21 * 4)) 4 FEFEFE
xdotool key ctrl+z
e2e_wait_region "$CANVAS_X" "$CANVAS_Y" "$CANVAS_W" "$CANVAS_H" 000000
xdotool key ctrl+shift+z
e2e_wait_region $((CANVAS_X + 40 * 4)) $((CANVAS_Y + 50 * 4)) $((21 * 4)) 4 FEFEFE
echo "paint e2e: stroke painted, undone and redone"
