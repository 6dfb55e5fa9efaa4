#!/usr/bin/env bash
# `glimmerdraw picture.mgs` shows that picture: an MGS file made by the converter from
# a ZX screen whose first cell is bright blue and the rest bright red.
source "$(dirname "$0")/e2e_lib.sh"

e2e_blue_red_picture "$E2E_TMP/picture.mgs"

e2e_start "$E2E_TMP/picture.mgs"
e2e_canvas
[ "$CANVAS_W" -eq 1024 ] && [ "$CANVAS_H" -eq 768 ] || e2e_fail "canvas is ${CANVAS_W}x${CANVAS_H}, not 1024x768"
# At zoom 1 a picture pixel is 4 x 4 canvas pixels: the first cell covers 32 x 32.
shown() {
    has_region "$CANVAS_X" "$CANVAS_Y" 32 32 0000FE &&
        has_region $((CANVAS_X + 32)) "$CANVAS_Y" 992 32 FE0000 &&
        has_region "$CANVAS_X" $((CANVAS_Y + 32)) 1024 736 FE0000
}
e2e_wait open shown
grep -q . "$E2E_TMP/app.log" && grep -i "error" "$E2E_TMP/app.log" && e2e_fail "the editor reported an error"
echo "open picture e2e: canvas at $CANVAS_X,$CANVAS_Y"
