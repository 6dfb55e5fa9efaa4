#!/usr/bin/env bash
# The editor starts on a real X display with its caption as the title and shows an empty 8x1 picture: a 1024 x 768
# black canvas, centred in the picture window below its sky-blue title strip.
source "$(dirname "$0")/e2e_lib.sh"

e2e_start
e2e_canvas
[ "$CANVAS_W" -eq 1024 ] && [ "$CANVAS_H" -eq 768 ] || e2e_fail "canvas is ${CANVAS_W}x${CANVAS_H}, not 1024x768"
# The picture window's title strip lies above the canvas, in sky blue.
shown() { has_region "$CANVAS_X" "$CANVAS_Y" "$CANVAS_W" "$CANVAS_H" 000000 && has_above $((CANVAS_X + 10)) "$CANVAS_Y" A6CAF0; }
e2e_wait empty shown
# The window manager shows the caption as it is: the application is named once.
title="$(xdotool getwindowname "$E2E_WINDOW")"
[ "$title" = "Glimmerdraw x0.90" ] || e2e_fail "the window is called '$title', not 'Glimmerdraw x0.90'"
echo "startup e2e: canvas at $CANVAS_X,$CANVAS_Y ${CANVAS_W}x${CANVAS_H}"
