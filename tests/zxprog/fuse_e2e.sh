#!/usr/bin/env bash
# Fuse runs the viewer on the test picture: once the viewer shows, every screenshot is
# exactly Screen 0 or Screen 1 of the picture with its border, pixel by pixel in Fuse's
# colours, and both keep coming.
#
# usage: fuse_e2e.sh CHARHEIGHT pentagon|128 sna|z80|tap
# ctest passes ZX_FIXTURE (the program that writes the files and the expected frames).
# ZX_KEEP=FOLDER keeps the last screenshot and the expected frames for a person.
set -euo pipefail

if [ -z "${ZX_IN_XVFB:-}" ]; then
    export ZX_IN_XVFB=1
    exec bash "$(dirname "$0")/../support/own_x_server.sh" 640x480x24 bash "$0" "$@"
fi

HEIGHT="$1"
MACHINE="$2"
KIND="$3"
ROM=/usr/share/spectrum-roms/opense.rom
TIMEOUT_S="${ZX_TIMEOUT_S:-90}"
WIDTH=320
SHOTS_WANTED=24  # screenshots once the viewer shows
EACH_WANTED=4    # of them at least this many of each screen

TMP="$(mktemp -d)"
source "$(dirname "$0")/fuse_lib.sh"
FUSE_PID=""
GEOMETRY=""
# Fuse ignores SIGTERM. The shell's notice of the killed job is not wanted either.
stop_fuse() {
    if [ -n "$FUSE_PID" ]; then
        { kill -KILL "$FUSE_PID" && wait "$FUSE_PID"; } 2>/dev/null || true
    fi
    FUSE_PID=""
}
cleanup() {
    stop_fuse
    if [ -n "${ZX_KEEP:-}" ]; then
        mkdir -p "$ZX_KEEP"
        for f in shot frame0 frame1; do
            [ -f "$TMP/$f.rgb" ] && convert -size 320x240 -depth 8 "rgb:$TMP/$f.rgb" "$ZX_KEEP/$f.png" || true
        done
    fi
    rm -rf "$TMP"
}
trap cleanup EXIT

# The last screenshot, kept for a person when something went wrong.
keep_shot() {
    [ -f "$TMP/shot.rgb" ] || return 0
    local kept="${TMPDIR:-/tmp}/glimmer-fuse-failed-8x$HEIGHT-$MACHINE-$KIND.png"
    convert -size 320x240 -depth 8 "rgb:$TMP/shot.rgb" "$kept" 2>/dev/null && echo "fuse e2e: screenshot kept in $kept" >&2
    return 0
}

fail() {
    echo "fuse e2e (8x$HEIGHT, $MACHINE, .$KIND): $*" >&2
    keep_shot
    [ -f "$TMP/fuse.log" ] && sed 's/^/fuse: /' "$TMP/fuse.log" >&2
    exit 1
}

"$ZX_FIXTURE" "$HEIGHT" "$MACHINE" "$TMP" || fail "the fixture could not be written"

case "$MACHINE" in
    pentagon) MACHINE_ARGS=(--machine pentagon --rom-pentagon-0 "$ROM" --rom-pentagon-1 "$ROM" --rom-pentagon-2 "$ROM") ;;
    128) MACHINE_ARGS=(--machine 128 --rom-128-0 "$ROM" --rom-128-1 "$ROM") ;;
    *) fail "unknown machine $MACHINE" ;;
esac
case "$KIND" in
    sna | z80) LOAD_ARGS=(--snapshot "$TMP/picture.$KIND") ;;
    tap) LOAD_ARGS=(--tape "$TMP/picture.tap" --no-auto-load --traps --fastload) ;;
    *) fail "unknown kind $KIND" ;;
esac

# Starts Fuse in a fresh empty home (with a used one it fails to start now and then)
# and sets WINDOW. Even so a start now and then cannot reach the X server; SDL would
# then draw on the terminal through libcaca, so it is held to X11, where such a start
# ends at once with "error initialising" and is tried again.
start_fuse() {
    local attempt
    for attempt in 1 2 3 4 5; do
        rm -rf "$TMP/home"
        mkdir "$TMP/home"
        HOME="$TMP/home" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 \
            fuse-sdl --no-sound --graphics-filter normal --no-statusbar \
            "${MACHINE_ARGS[@]}" "${LOAD_ARGS[@]}" >"$TMP/fuse.log" 2>&1 &
        FUSE_PID=$!
        while kill -0 "$FUSE_PID" 2>/dev/null; do
            fuse_window && return 0
            [ $SECONDS -lt $deadline ] || fail "Fuse's window did not appear"
            sleep 0.05
        done
        stop_fuse
        echo "fuse e2e: Fuse ended at start (attempt $attempt), starting it again" >&2
    done
    fail "Fuse did not start"
}

# Holds a key until the screen shows that BASIC took it (at least 0.1 s), then lets go
# long enough for the ROM to see the key released before the next one.
press() {
    shot
    cp "$TMP/shot.rgb" "$TMP/before.rgb"
    xdotool keydown "$1"
    sleep 0.1
    local until=$((SECONDS + 5))
    while shot && cmp -s "$TMP/shot.rgb" "$TMP/before.rgb"; do
        [ $SECONDS -lt $until ] || { xdotool keyup "$1"; return 1; }
    done
    xdotool keyup "$1"
    sleep 0.15
}

# Waits for BASIC's white screen, then types LOAD "" letter by letter. The first key
# only clears the copyright message; Symbol Shift is Control_L, so '"' is Ctrl+P.
type_load() {
    local until=$((SECONDS + 20))
    until shot && [ "$(pixel 160 120)" = "192 192 192" ]; do
        [ $SECONDS -lt $until ] || return 1
    done
    xdotool windowfocus --sync "$WINDOW"
    local key
    for key in Return l o a d ctrl+p ctrl+p Return; do press "$key" || return 1; done
}

# One try: Fuse started (and the tape typed in) until the viewer shows a screen.
viewer_shows() {
    start_fuse
    if [ "$KIND" = tap ]; then type_load || return 1; fi
    local until=$((SECONDS + 30))
    while [ $SECONDS -lt $until ]; do
        shot || continue
        [ "$(shown)" != - ] && return 0
    done
    echo "fuse e2e: the last screenshot differs from Screen 0 in $(cmp -l "$TMP/shot.rgb" "$TMP/frame0.rgb" | wc -l)" \
        "bytes and from Screen 1 in $(cmp -l "$TMP/shot.rgb" "$TMP/frame1.rgb" | wc -l)" >&2
    keep_shot
    return 1
}

deadline=$((SECONDS + TIMEOUT_S))
tries=0
until viewer_shows; do
    tries=$((tries + 1))
    [ $tries -lt 3 ] && [ $SECONDS -lt $deadline ] || fail "the viewer never showed either screen"
    echo "fuse e2e: the viewer did not show (try $tries), starting Fuse again" >&2
    stop_fuse
done

count_screens
echo "fuse e2e (8x$HEIGHT, $MACHINE, .$KIND): Screen 0 $seen0 times, Screen 1 $seen1 times, nothing else"
