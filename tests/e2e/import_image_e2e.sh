#!/usr/bin/env bash
# Import image as a person does it: File > Import > "Import image (...)", the path typed
# into the real file dialog, Enter for OK in the conversion window; the canvas then
# shows exactly the picture glimmerdraw-convert makes of the same PNG. The imported
# picture is unsaved: the title has the mark, and closing the window asks first; once
# the import is undone, the window closes without a question.
source "$(dirname "$0")/e2e_lib.sh"

convert -size 320x200 -define gradient:angle=45 gradient:'#F0C020-#2040D0' \
    \( -size 320x200 radial-gradient:'#FFFFFF-#000000' \) -compose multiply -composite \
    "PNG24:$E2E_TMP/photo.png" || e2e_fail "no test image"
# The editor starts at char height 1; the window's options start at their defaults.
"$E2E_CONVERT" --height 1 "$E2E_TMP/photo.png" "$E2E_TMP/expected.png" || e2e_fail "the converter failed"

window_count() { xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l; }
more_windows_than() { [ "$(window_count)" -gt "$1" ]; }
visible() { xdotool search --onlyvisible --name "$1" >/dev/null; }
gone() { ! xdotool search --onlyvisible --name "$1" >/dev/null; }
# Keys typed go where the X server's input focus is: that window or one inside it.
focused() { [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$1" ]; }

e2e_start
e2e_canvas
eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"

# File, then Import (the seventh item: New, Change char size, Open *.mgs, Open Recent,
# Save, Save *.mgs, Import), then its last item.
n=$(window_count)
xdotool mousemove $((X + 18)) $((Y + 10)) click 1
e2e_until "the File menu" more_windows_than "$n"
xdotool key Down Down Down Down Down Down Down
n=$(window_count)
xdotool key Right
e2e_until "the Import menu" more_windows_than "$n"
xdotool key Down Down Down Down Down Return

e2e_until "the file dialog" visible '^Open'
dialog=$(xdotool search --onlyvisible --name '^Open' | head -n 1)
e2e_until "the file dialog to have the keyboard" focused "$dialog"
xdotool type --delay 5 "$E2E_TMP/photo.png"
xdotool key Return

e2e_until "the Import image window" visible 'Import image: photo.png'
window=$(xdotool search --onlyvisible --name 'Import image: photo.png' | head -n 1)
e2e_until "the Import image window to have the keyboard" focused "$window"
# Enter is OK: the result is taken as soon as its conversion ends.
xdotool key Return
e2e_until "the Import image window to close" gone 'Import image: photo.png'

e2e_move 5 $((CANVAS_Y + CANVAS_H + 40))
shows_picture() { "$PROBE" image "$E2E_LAST_SHOT" "$CANVAS_X" "$CANVAS_Y" "$E2E_TMP/expected.png" 4; }
e2e_wait imported shows_picture

title_is() { [ "$(xdotool getwindowname "$E2E_WINDOW")" = "$1" ]; }
editor_gone() { ! kill -0 "$E2E_PID" 2>/dev/null; }
e2e_until "the unsaved mark in the title" title_is "Untitled* — Glimmerdraw x0.90"
"$CLOSE_WINDOW" "$E2E_WINDOW"
e2e_until "the question before closing" visible '^Glimmerdraw$'
# Keys go to the window under the pointer: put it on the message box. Escape is Cancel.
box="$(xdotool search --onlyvisible --name '^Glimmerdraw$' | head -n 1)"
eval "$(xdotool getwindowgeometry --shell "$box")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + 8)) windowfocus "$box" key Escape
e2e_until "the question to go after Cancel" gone '^Glimmerdraw$'
kill -0 "$E2E_PID" || e2e_fail "Cancel closed the editor"
title_is "Untitled* — Glimmerdraw x0.90" || e2e_fail "Cancel changed the title"

# Ctrl+Z takes the import back: the picture is the one the editor started with.
e2e_key ctrl+z
e2e_until "the unsaved mark to go after undo" title_is "Untitled — Glimmerdraw x0.90"
"$CLOSE_WINDOW" "$E2E_WINDOW"
e2e_until "the editor to close without asking" editor_gone
E2E_PID=""
echo "import image e2e: canvas at $CANVAS_X,$CANVAS_Y shows the converter's picture; closing asked until undone"
