#!/usr/bin/env bash
# Unsaved work as a person meets it: a painted picture marks the title; closing the
# window asks Save / Discard / Cancel; Escape cancels and keeps the window, Alt+S saves
# and closes, Alt+D closes without saving. An editor killed with unsaved work offers
# its picture back at the next start, by name, with when it was kept and the picture
# itself, small; Enter brings back exactly that picture, unsaved. Escape or the
# question's close button keep the file for the next start; Discard removes it.
#
# Where the machine makes PID namespaces the editors run in one each, so that every
# one of them is process 2, as in a container.
source "$(dirname "$0")/e2e_lib.sh"
export GLIMMERDRAW_RECOVERY_INTERVAL_MS=200
RECOVERY="$XDG_DATA_HOME/glimmerdraw/recovery"

e2e_blue_red_picture "$E2E_TMP/picture.mgs"
cp "$E2E_TMP/picture.mgs" "$E2E_TMP/original.mgs"

title_is() { [ "$(xdotool getwindowname "$E2E_WINDOW")" = "$1" ]; }
prompt_shown() { xdotool search --onlyvisible --name '^Glimmerdraw$' >/dev/null; }
prompt_gone() { ! prompt_shown; }
recovery_written() { compgen -G "$RECOVERY/recovery-*.mgs"; }
# No recovery file left; a running editor's own lock file is all the folder may hold.
recovery_gone() {
    local left
    left="$(ls "$RECOVERY")"
    [ -z "$left" ] || { [ "$(wc -l <<<"$left")" = 1 ] && kill -0 "$E2E_PID" 2>/dev/null && [[ $left == *.lock ]]; }
}
main_window_gone() { ! xdotool search --name 'Glimmerdraw x0.90' >/dev/null; }
editor_gone() { ! kill -0 "$E2E_PID" 2>/dev/null && main_window_gone; }
# Each editor in a PID namespace of its own where there are any, a shell its first
# process; killing the namespace's `unshare` kills everything in it.
IN_NAMESPACE=()
if unshare --pid --fork --kill-child true 2>/dev/null; then
    IN_NAMESPACE=(unshare --pid --fork --kill-child sh -c '"$@"; true' sh)
fi
# Starts the editor without waiting for its window (a recovery question may come
# first).
start_editor() {
    QT_QPA_PLATFORM=xcb "${IN_NAMESPACE[@]}" "$GLIMMERDRAW" "$@" >>"$E2E_TMP/app.log" 2>&1 &
    E2E_PID=$!
}
main_window_shown() {
    E2E_WINDOW="$(timeout 20 xdotool search --sync --onlyvisible --name 'Glimmerdraw x0.90' | head -n 1)" ||
        e2e_fail "the main window did not appear; log: $(cat "$E2E_TMP/app.log")"
    e2e_wait start has_canvas
}
question_asked() {
    e2e_poll 30 prompt_shown ||
        e2e_fail "the recovery was not offered; recovery folder: $(ls -l "$RECOVERY"); log: $(cat "$E2E_TMP/app.log");" \
            "windows: $(xdotool search --name . getwindowname %@ 2>/dev/null | sort -u | tr '\n' '|')"
}
kill_editor() {
    kill -9 "$E2E_PID"
    wait "$E2E_PID" 2>/dev/null || true
    e2e_poll 20 editor_gone || e2e_fail "the editor outlived SIGKILL"
    E2E_PID=""
}
close_cleanly() {
    "$CLOSE_WINDOW" "$E2E_WINDOW"
    e2e_poll 20 editor_gone || e2e_fail "the editor did not close"
    E2E_PID=""
}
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

start_editor "$E2E_TMP/picture.mgs"
main_window_shown
e2e_poll 20 title_is "picture.mgs — Glimmerdraw x0.90" || e2e_fail "title: $(xdotool getwindowname "$E2E_WINDOW")"
paint 100 100
e2e_poll 20 title_is "picture.mgs* — Glimmerdraw x0.90" || e2e_fail "no unsaved mark after painting"

# Close: the prompt; Escape cancels, keeping the window and the mark.
"$CLOSE_WINDOW" "$E2E_WINDOW"
e2e_poll 20 prompt_shown || e2e_fail "closing asked nothing"
answer_prompt Escape
e2e_poll 20 prompt_gone || e2e_fail "the prompt stayed after Cancel"
kill -0 "$E2E_PID" || e2e_fail "Cancel closed the editor"
title_is "picture.mgs* — Glimmerdraw x0.90" || e2e_fail "Cancel changed the title"
cmp -s "$E2E_TMP/picture.mgs" "$E2E_TMP/original.mgs" || e2e_fail "Cancel wrote the file"

# Close again: Alt+S saves the file and the editor ends.
"$CLOSE_WINDOW" "$E2E_WINDOW"
e2e_poll 20 prompt_shown || e2e_fail "closing again asked nothing"
answer_prompt alt+s
e2e_poll 20 editor_gone || e2e_fail "the editor did not close after Save"
E2E_PID=""
"$E2E_CONVERT" "$E2E_TMP/picture.mgs" "$E2E_TMP/saved.png" || e2e_fail "the saved file does not read"
for check in "0 0 0000FE" "96 96 000000" "103 103 000000" "104 100 FE0000" "150 25 FE0000"; do
    # shellcheck disable=SC2086
    "$PROBE" expect "$E2E_TMP/saved.png" $check || e2e_fail "the saved picture is wrong at $check"
done
recovery_gone || e2e_fail "a clean exit left recovery files: $(ls "$RECOVERY")"

# Paint again, wait for the recovery file, kill the editor.
start_editor "$E2E_TMP/picture.mgs"
main_window_shown
paint 150 50
e2e_poll 20 title_is "picture.mgs* — Glimmerdraw x0.90" || e2e_fail "no unsaved mark after painting again"
e2e_poll 20 recovery_written || e2e_fail "no recovery file was written"
killed_file="$(ls "$RECOVERY"/recovery-*.mgs)"
cp "$killed_file" "$E2E_TMP/killed.mgs"
kill_editor

# The next start offers it: the question names the picture and shows it small.
start_editor
question_asked
box="$(xdotool search --onlyvisible --name '^Glimmerdraw$' | head -n 1)"
eval "$(xdotool getwindowgeometry --shell "$box")"
shows_thumbnail() {  # a row through the thumbnail is mostly the picture's red
    local red
    red="$("$PROBE" count "$E2E_LAST_SHOT" "$X" $((Y + 100)) 1 0 "$WIDTH" FE0000)" || return 1
    ((red >= 200)) || { echo "only $red red pixels across the question" >&2; return 1; }
}
e2e_wait question shows_thumbnail
# Enter restores exactly that picture, unsaved, under its name.
answer_prompt Return
main_window_shown
e2e_poll 20 title_is "picture.mgs* — Glimmerdraw x0.90" ||
    e2e_fail "the restored picture is not unsaved: $(xdotool getwindowname "$E2E_WINDOW")"
[ -e "$killed_file" ] && e2e_fail "the offered file was left behind"
# The restored editor keeps its own recovery file at once: the same bytes.
e2e_poll 20 recovery_written || e2e_fail "the restored picture has no recovery file"
cmp "$(ls "$RECOVERY"/recovery-*.mgs)" "$E2E_TMP/killed.mgs" || e2e_fail "the restored picture differs"
e2e_shot restored
e2e_canvas
e2e_region $((CANVAS_X + 144 * 4)) $((CANVAS_Y + 48 * 4)) 32 32 000000
e2e_region $((CANVAS_X + 96 * 4)) $((CANVAS_Y + 96 * 4)) 32 32 000000
e2e_region $((CANVAS_X + 8 * 4)) "$CANVAS_Y" 32 32 FE0000

# Killed again. Escape at the question keeps the file: the editor starts untitled and
# unchanged, and a clean exit leaves the other editor's file alone.
kept_file="$(ls "$RECOVERY"/recovery-*.mgs)"
kill_editor
start_editor
question_asked
answer_prompt Escape
main_window_shown
e2e_poll 20 title_is "Untitled — Glimmerdraw x0.90" || e2e_fail "title after Escape: $(xdotool getwindowname "$E2E_WINDOW")"
[ -e "$kept_file" ] || e2e_fail "Escape removed the recovery file"
close_cleanly
cmp "$kept_file" "$E2E_TMP/killed.mgs" || e2e_fail "the kept file changed"

# The next start asks again; the question's close button keeps it too.
start_editor
question_asked
"$CLOSE_WINDOW" "$(xdotool search --onlyvisible --name '^Glimmerdraw$' | head -n 1)"
main_window_shown
title_is "Untitled — Glimmerdraw x0.90" || e2e_fail "closing the question restored something"
[ -e "$kept_file" ] || e2e_fail "closing the question removed the recovery file"
close_cleanly

# And again, with a picture opened from the command line: Alt+D discards the file,
# and nothing of it is left.
start_editor "$E2E_TMP/picture.mgs"
question_asked
answer_prompt alt+d
main_window_shown
title_is "picture.mgs — Glimmerdraw x0.90" || e2e_fail "Discard restored something"
recovery_gone || e2e_fail "Discard left recovery files: $(ls "$RECOVERY")"

# Alt+D at Save / Discard / Cancel closes without saving.
cp "$E2E_TMP/picture.mgs" "$E2E_TMP/before-discard.mgs"
paint 20 20
e2e_poll 20 title_is "picture.mgs* — Glimmerdraw x0.90" || e2e_fail "no unsaved mark after painting once more"
"$CLOSE_WINDOW" "$E2E_WINDOW"
e2e_poll 20 prompt_shown || e2e_fail "closing once more asked nothing"
answer_prompt alt+d
e2e_poll 20 editor_gone || e2e_fail "the editor did not close after Discard"
E2E_PID=""
cmp -s "$E2E_TMP/picture.mgs" "$E2E_TMP/before-discard.mgs" || e2e_fail "Discard wrote the file"
recovery_gone || e2e_fail "closing without saving left recovery files: $(ls "$RECOVERY")"
[ "$(stat -c %a "$RECOVERY")" = 700 ] || e2e_fail "the recovery folder is not private: $(stat -c %a "$RECOVERY")"
echo "unsaved work e2e: prompt keys, kill and recovery ${IN_NAMESPACE[*]:+(each editor in a PID namespace)}"
