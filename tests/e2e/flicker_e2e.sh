#!/usr/bin/env bash
# The flicker view and the flicker map on a real X display under a window manager: key
# K makes a pixel whose two screens differ show each screen's colour in turns, many
# times a second (the rate is printed), while a pixel whose screens agree stays; Alt+K
# lays the still map over the canvas with its legend in the status bar; both keys
# again bring the mixed picture back, steady.
source "$(dirname "$0")/e2e_lib.sh"

# Screen 0: bright red paper everywhere, black ink pixels in the first four byte
# columns. Screen 1: bright white paper in the left half, bright red in the right.
LC_ALL=C awk 'BEGIN {
    for (s = 0; s < 2; s++) {
        for (i = 0; i < 6144; i++) printf "%c", (s == 0 && i % 32 < 4) ? 255 : 0
        for (i = 0; i < 768; i++) printf "%c", (s == 1 && i % 32 < 16) ? 120 : 80
    }
}' >"$E2E_TMP/picture.img"
e2e_mgs_from_screen "$E2E_TMP/picture.img" "$E2E_TMP/picture.mgs"

e2e_window_manager

e2e_start "$E2E_TMP/picture.mgs"
e2e_canvas
# Picture pixel (100, 50) flickers between bright red and bright white; (200, 50) is
# bright red on both screens.
fx=$((CANVAS_X + 4 * 100))
fy=$((CANVAS_Y + 4 * 50))
sx=$((CANVAS_X + 4 * 200))
e2e_wait mixed has_pixel "$fx" "$fy" FE9D9D
e2e_expect "$sx" "$fy" FE0000

watch() { "$PIXEL_RATE" "$@" >"$E2E_TMP/watched"; }
watched_both_screens() {
    watch "$fx" "$fy" 1 && grep -q FE0000 "$E2E_TMP/watched" && grep -q FEFEFE "$E2E_TMP/watched"
}
watched_steady() {  # X Y RRGGBB: only that colour, no change
    watch "$1" "$2" 0.5 && [ "$(cat "$E2E_TMP/watched")" = "0.0 $3" ]
}

e2e_key k
e2e_until "the canvas to show Screen 0 and Screen 1 in turns" watched_both_screens
echo "flicker view: $(cut -d' ' -f1 "$E2E_TMP/watched") changes a second at picture pixel (100, 50)"
e2e_until "the still part to stay bright red" watched_steady "$sx" "$fy" FE0000

# The map: the flickering pixel in one colour of the legend, not any of its screens'
# or their mix; the still pixel the dimmed grey of its red; the legend's dark end.
e2e_key alt+k
e2e_wait map has_pixel "$sx" "$fy" 0F0F0F
map_colour() {
    watch "$fx" "$fy" 0.5 || return 1
    local rate colour rest
    read -r rate colour rest <"$E2E_TMP/watched"
    [ "$rate" = 0.0 ] && [ -z "$rest" ] && [ "$colour" != FE9D9D ] && [ "$colour" != FE0000 ] &&
        [ "$colour" != FEFEFE ]
}
e2e_until "the flickering pixel to show a still map colour" map_colour
legend_shown() { "$PROBE" find "$E2E_LAST_SHOT" 1 12 281060 >/dev/null; }
e2e_wait legend legend_shown

# Both off: the mixed picture, steady.
e2e_key alt+k
e2e_key k
e2e_until "the mixed picture to come back, steady" watched_steady "$fx" "$fy" FE9D9D
