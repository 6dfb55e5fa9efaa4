#!/usr/bin/env bash
# The emulator preview as a user runs it: the editor started on the test picture, File >
# "Preview TRD on ZX-emul" chosen with the mouse and keys, and the real script makes the
# snapshot with the converter and starts Fuse, found on PATH. Once the viewer shows,
# every screenshot is exactly Screen 0 or Screen 1 of the picture, and both keep coming.
#
# usage: preview_e2e.sh CHARHEIGHT [pentagon|128]
# With 128 the editor runs with ZXVIEW_MACHINE=128: the script makes a .z80 for the
# Spectrum 128 instead of the Pentagon's .sna.
# ctest passes ZX_FIXTURE, GLIMMERDRAW and CONVERT (the built programs).
set -euo pipefail

if [ -z "${ZX_IN_XVFB:-}" ]; then
    export ZX_IN_XVFB=1
    exec bash "$(dirname "$0")/../support/own_x_server.sh" 1024x768x24 bash "$0" "$@"
fi

HEIGHT="$1"
MACHINE="${2:-pentagon}"
SNAPSHOT=sna
[ "$MACHINE" = 128 ] && SNAPSHOT=z80
TIMEOUT_S="${ZX_TIMEOUT_S:-90}"
SHOTS_WANTED=24
EACH_WANTED=4

TMP="$(mktemp -d)"
source "$(dirname "$0")/fuse_lib.sh"
APP_PID=""
stop_fuse() {
    local pid
    pid="$(cat "$TMP/fuse.pid" 2>/dev/null)" || return 0
    # Fuse ignores SIGTERM.
    kill -KILL "$pid" 2>/dev/null || true
    rm -f "$TMP/fuse.pid"
}
cleanup() {
    stop_fuse
    [ -n "$APP_PID" ] && { kill -KILL "$APP_PID" && wait "$APP_PID"; } 2>/dev/null || true
    rm -rf "$TMP"
}
trap cleanup EXIT

fail() {
    echo "preview e2e (8x$HEIGHT, $MACHINE): $*" >&2
    [ -f "$TMP/shot.rgb" ] && [ -n "${GEOMETRY:-}" ] &&
        convert -size 320x240 -depth 8 "rgb:$TMP/shot.rgb" "${TMPDIR:-/tmp}/glimmer-preview-failed-8x$HEIGHT.png" \
            2>/dev/null && echo "preview e2e: screenshot kept in ${TMPDIR:-/tmp}/glimmer-preview-failed-8x$HEIGHT.png" >&2
    for log in app fuse; do [ -f "$TMP/$log.log" ] && sed "s/^/$log: /" "$TMP/$log.log" >&2; done
    exit 1
}

"$ZX_FIXTURE" "$HEIGHT" "$MACHINE" "$TMP" || fail "the fixture could not be written"

# The program's folder as installed: the editor, the converter beside it, the scripts.
mkdir -p "$TMP/program/zxview" "$TMP/path" "$TMP/home"
cp "$GLIMMERDRAW" "$CONVERT" "$(dirname "$CONVERT")"/libglimmer_*.so "$TMP/program/"
cp "$(dirname "$0")/../../zxview/"view8x?.bat "$TMP/program/zxview/"
# Fuse is the one on PATH, under a wrapper that notes its process id (to end it) and
# what the script asked of it.
real_fuse="$(command -v fuse-sdl)" || fail "fuse-sdl is not installed"
cat >"$TMP/path/fuse-sdl" <<EOF
#!/bin/sh
echo \$\$ > "$TMP/fuse.pid"
printf '%s\n' "\$@" > "$TMP/fuse.args"
exec "$real_fuse" "\$@"
EOF
chmod +x "$TMP/path/fuse-sdl"

# A fresh empty home: Fuse fails to start now and then in a used one. SDL is held to
# X11 (a start that cannot reach the server then ends at once and is tried again).
ZXVIEW_MACHINE="$MACHINE" HOME="$TMP/home" PATH="$TMP/path:$PATH" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 QT_QPA_PLATFORM=xcb \
    "$TMP/program/glimmerdraw" "$TMP/picture.mgs" >"$TMP/app.log" 2>&1 &
APP_PID=$!
APP_WINDOW="$(timeout 30 xdotool search --sync --onlyvisible --name 'Glimmerdraw x0.90' | head -n 1)" ||
    fail "the editor's window did not appear"

deadline=$((SECONDS + TIMEOUT_S))
# The File menu by a click on its title; the item above its last (Quit) by Up from the
# top, then Enter.
choose_preview() {
    local until=$((SECONDS + 15))
    xdotool mousemove --window "$APP_WINDOW" 18 10 click 1
    until xdotool search --onlyvisible --class glimmerdraw 2>/dev/null | grep -vx "$APP_WINDOW" >/dev/null; do
        [ $SECONDS -lt $until ] || fail "the File menu did not open"
        sleep 0.05
    done
    xdotool key Up Up Return
}

# Fuse's home made empty again but for its settings: no status bar over the picture,
# which its window then shows 1:1 in 320 x 240.
fresh_home() {
    rm -rf "$TMP/home"
    mkdir "$TMP/home"
    printf '<?xml version="1.0"?>\n<settings>\n  <statusbar>0</statusbar>\n  <graphicsfilter>normal</graphicsfilter>\n</settings>\n' \
        >"$TMP/home/.fuserc"
}

# One try: the item chosen, Fuse's window shown, the viewer showing a screen.
viewer_shows() {
    rm -f "$TMP/fuse.pid"
    fresh_home
    choose_preview
    local until=$((SECONDS + 30))
    until fuse_window; do
        if [ $SECONDS -ge $until ]; then
            echo "preview e2e: Fuse's window did not appear" >&2
            return 1
        fi
        # Fuse ended at start: the next try chooses the item again.
        if [ -f "$TMP/fuse.pid" ] && ! kill -0 "$(cat "$TMP/fuse.pid")" 2>/dev/null; then
            echo "preview e2e: Fuse ended at start, choosing the preview again" >&2
            return 1
        fi
        sleep 0.05
    done
    until=$((SECONDS + 30))
    while [ $SECONDS -lt $until ]; do
        shot || continue
        [ "$(shown)" != - ] && return 0
    done
    echo "preview e2e: the viewer did not show either screen" >&2
    return 1
}

tries=0
until viewer_shows; do
    stop_fuse
    tries=$((tries + 1))
    [ $tries -lt 5 ] && [ $SECONDS -lt $deadline ] || fail "the viewer never showed either screen"
done
count_screens

# What the script did: the machine's snapshot of the picture file, beside it.
[ -f "$TMP/program/zxview/image.mg$HEIGHT" ] || fail "no image.mg$HEIGHT in the program's zxview folder"
[ -f "$TMP/program/zxview/image.$SNAPSHOT" ] || fail "no image.$SNAPSHOT beside the picture file"
grep -qx -- "$MACHINE" "$TMP/fuse.args" || fail "Fuse was not asked for a $MACHINE: $(tr '\n' ' ' <"$TMP/fuse.args")"
cmp -s "$TMP/program/zxview/image.$SNAPSHOT" "$TMP/picture.$SNAPSHOT" || fail "the snapshot differs from the fixture's"
echo "preview e2e (8x$HEIGHT, $MACHINE): Screen 0 $seen0 times, Screen 1 $seen1 times, nothing else"
