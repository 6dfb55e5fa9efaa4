#!/usr/bin/env bash
# `glimmerdraw photo.png`: the editor starts with the Import image window open on the
# photo, Enter takes the conversion, and the canvas shows exactly the picture
# glimmerdraw-convert makes of the same PNG.
source "$(dirname "$0")/e2e_lib.sh"

convert -size 300x180 -define gradient:angle=30 gradient:'#20D0F0-#D02040' \
    \( -size 300x180 radial-gradient:'#FFFFFF-#000000' \) -compose multiply -composite \
    "PNG24:$E2E_TMP/photo.png" || e2e_fail "no test image"
# The editor starts at char height 1; the window's options start at their defaults.
"$E2E_CONVERT" --height 1 "$E2E_TMP/photo.png" "$E2E_TMP/expected.png" || e2e_fail "the converter failed"

visible() { xdotool search --onlyvisible --name "$1" >/dev/null; }
gone() { ! xdotool search --onlyvisible --name "$1" >/dev/null; }
focused() { [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$1" ]; }

QT_QPA_PLATFORM=xcb "$GLIMMERDRAW" "$E2E_TMP/photo.png" >"$E2E_TMP/app.log" 2>&1 &
E2E_PID=$!
e2e_until "the main window" visible 'Glimmerdraw x0.90'
e2e_until "the Import image window" visible 'Import image: photo.png'
window=$(xdotool search --onlyvisible --name 'Import image: photo.png' | head -n 1)
# Without a window manager the window gets the keyboard when the pointer is over it.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 20)) $((Y + 20))
e2e_until "the Import image window to have the keyboard" focused "$window"
xdotool key Return
e2e_until "the Import image window to close" gone 'Import image: photo.png'

e2e_wait start has_canvas
e2e_canvas
E2E_WINDOW=$(xdotool search --onlyvisible --name 'Glimmerdraw x0.90' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"
e2e_move 5 $((CANVAS_Y + CANVAS_H + 40))
shows_picture() { "$PROBE" image "$E2E_LAST_SHOT" "$CANVAS_X" "$CANVAS_Y" "$E2E_TMP/expected.png" 4; }
e2e_wait imported shows_picture
echo "import image from the command line e2e: canvas at $CANVAS_X,$CANVAS_Y shows the converter's picture"
