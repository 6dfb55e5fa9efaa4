#!/usr/bin/env bash
# Unsaved work as a person meets it: a painted picture marks the title; closing the
# window asks Save / Discard / Cancel; Cancel keeps the window, Save writes the file
# and closes. An editor killed with unsaved work offers its picture back at the next
# start, and the picture brought back is exactly the one that was there.
source "$(dirname "$0")/e2e_lib.sh"
export GLIMMERDRAW_RECOVERY_INTERVAL_MS=200
RECOVERY="$XDG_DATA_HOME/glimmerdraw/recovery"

e2e_blue_red_picture "$E2E_TMP/picture.mgs"
cp "$E2E_TMP/picture.mgs" "$E2E_TMP/original.mgs"

title_is() { [ "$(xdotool getwindowname "$E2E_WINDOW")" = "$1" ]; }
prompt_shown() { xdotool search --onlyvisible --name '^Glimmerdraw$' >/dev/null; }
prompt_gone() { ! prompt_shown; }
recovery_written() { compgen -G "$RECOVERY/recovery-*.mgs"; }
editor_gone() { ! kill -0 "$E2E_PID" 2>/dev/null; }
# Keys go to the window under the pointer: put it on the message box.
answer_prompt() {
    local box
    box="$(xdotool search --onlyvisible --name '^Glimmerdraw$' | head -n 1)"
    eval "$(xdotool getwindowgeometry --shell "$box")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + 8)) windowfocus "$box" key "$1"
}
# Paint the picture pixel (X, Y) with the start colours, black on black.
paint() {
    e2e_shot before-paint
    e2e_canvas
    xdotool mousemove $((CANVAS_X + $1 * 4 + 1)) $((CANVAS_Y + $2 * 4 + 1)) click 1
}

e2e_start "$E2E_TMP/picture.mgs"
e2e_poll 20 title_is "picture.mgs — Glimmerdraw x0.90" || e2e_fail "title: $(xdotool getwindowname "$E2E_WINDOW")"
paint 100 100
e2e_poll 20 title_is "picture.mgs* — Glimmerdraw x0.90" || e2e_fail "no unsaved mark after painting"

# Close: the prompt; Cancel keeps the window and the mark.
"$CLOSE_WINDOW" "$E2E_WINDOW"
e2e_poll 20 prompt_shown || e2e_fail "closing asked nothing"
answer_prompt Escape
e2e_poll 20 prompt_gone || e2e_fail "the prompt stayed after Cancel"
kill -0 "$E2E_PID" || e2e_fail "Cancel closed the editor"
title_is "picture.mgs* — Glimmerdraw x0.90" || e2e_fail "Cancel changed the title"
cmp -s "$E2E_TMP/picture.mgs" "$E2E_TMP/original.mgs" || e2e_fail "Cancel wrote the file"

# Close again: Save (the default button) writes the file and the editor ends.
"$CLOSE_WINDOW" "$E2E_WINDOW"
e2e_poll 20 prompt_shown || e2e_fail "closing again asked nothing"
answer_prompt Return
e2e_poll 20 editor_gone || e2e_fail "the editor did not close after Save"
"$E2E_CONVERT" "$E2E_TMP/picture.mgs" "$E2E_TMP/saved.png" || e2e_fail "the saved file does not read"
for check in "0 0 0000FE" "96 96 000000" "103 103 000000" "104 100 FE0000" "150 25 FE0000"; do
    # shellcheck disable=SC2086
    "$PROBE" expect "$E2E_TMP/saved.png" $check || e2e_fail "the saved picture is wrong at $check"
done
recovery_written && e2e_fail "a clean exit left a recovery file"

# Paint again, wait for the recovery file, kill the editor.
e2e_start "$E2E_TMP/picture.mgs"
paint 150 50
e2e_poll 20 title_is "picture.mgs* — Glimmerdraw x0.90" || e2e_fail "no unsaved mark after painting again"
e2e_poll 20 recovery_written || e2e_fail "no recovery file was written"
killed_file="$(ls "$RECOVERY"/recovery-*.mgs)"
cp "$killed_file" "$E2E_TMP/killed.mgs"
kill -9 "$E2E_PID"
e2e_poll 20 editor_gone || e2e_fail "the editor outlived SIGKILL"
E2E_PID=""

# The next start offers it; Yes brings back exactly that picture, unsaved.
QT_QPA_PLATFORM=xcb "$GLIMMERDRAW" >"$E2E_TMP/app2.log" 2>&1 &
E2E_PID=$!
e2e_poll 30 prompt_shown ||
    e2e_fail "the recovery was not offered; recovery folder: $(ls -l "$RECOVERY"); log: $(cat "$E2E_TMP/app2.log");" \
        "windows: $(xdotool search --name . getwindowname %@ 2>/dev/null | sort -u | tr '\n' '|')"
answer_prompt y
E2E_WINDOW="$(timeout 20 xdotool search --sync --onlyvisible --name 'Glimmerdraw x0.90' | head -n 1)" ||
    e2e_fail "the main window did not appear after the recovery"
e2e_poll 20 title_is "Untitled* — Glimmerdraw x0.90" || e2e_fail "the restored picture is not unsaved"
[ -e "$killed_file" ] && e2e_fail "the offered file was left behind"
# The restored editor writes its own recovery file at once: the same bytes.
e2e_poll 20 recovery_written || e2e_fail "the restored picture has no recovery file"
cmp "$(ls "$RECOVERY"/recovery-*.mgs)" "$E2E_TMP/killed.mgs" || e2e_fail "the restored picture differs"
e2e_shot restored
e2e_canvas
e2e_region $((CANVAS_X + 144 * 4)) $((CANVAS_Y + 48 * 4)) 32 32 000000
e2e_region $((CANVAS_X + 96 * 4)) $((CANVAS_Y + 96 * 4)) 32 32 000000
e2e_region $((CANVAS_X + 8 * 4)) "$CANVAS_Y" 32 32 FE0000
echo "unsaved work e2e: prompt, cancel, save, kill and recovery"
