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
    exec xvfb-run -a -s "-screen 0 640x480x24 -nolisten tcp" bash "$0" "$@"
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
FUSE_PID=""
cleanup() {
    # Fuse ignores SIGTERM.
    [ -n "$FUSE_PID" ] && kill -KILL "$FUSE_PID" 2>/dev/null || true
    if [ -n "${ZX_KEEP:-}" ]; then
        mkdir -p "$ZX_KEEP"
        for f in shot frame0 frame1; do
            [ -f "$TMP/$f.rgb" ] && convert -size 320x240 -depth 8 "rgb:$TMP/$f.rgb" "$ZX_KEEP/$f.png" || true
        done
    fi
    rm -rf "$TMP"
}
trap cleanup EXIT

fail() {
    echo "fuse e2e (8x$HEIGHT, $MACHINE, .$KIND): $*" >&2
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

# A fresh empty home each time: Fuse fails to start now and then with a used one. Even
# so about one start in ten ends at once with "error initialising", so a start that
# dies before its window shows is tried again.
start_fuse() {
    local attempt
    for attempt in 1 2 3 4 5; do
        rm -rf "$TMP/home"
        mkdir "$TMP/home"
        HOME="$TMP/home" SDL_AUDIODRIVER=dummy fuse-sdl --no-sound --graphics-filter normal --no-statusbar \
            "${MACHINE_ARGS[@]}" "${LOAD_ARGS[@]}" >"$TMP/fuse.log" 2>&1 &
        FUSE_PID=$!
        while kill -0 "$FUSE_PID" 2>/dev/null; do
            WINDOW="$(xdotool search --onlyvisible --name '^Fuse' 2>/dev/null | head -n 1)" || true
            [ -n "$WINDOW" ] && return 0
            [ $SECONDS -lt $deadline ] || fail "Fuse's window did not appear"
            sleep 0.05
        done
        wait "$FUSE_PID" 2>/dev/null || true
        FUSE_PID=""
        echo "fuse e2e: Fuse ended at start (attempt $attempt), starting it again" >&2
    done
    fail "Fuse did not start"
}
deadline=$((SECONDS + TIMEOUT_S))
start_fuse

shot() { import -window "$WINDOW" -depth 8 "rgb:$TMP/shot.rgb"; }
# "R G B" of the window pixel (x, y) in the last screenshot.
pixel() { od -An -tu1 -j $((3 * ($2 * WIDTH + $1))) -N3 "$TMP/shot.rgb" | xargs; }

if [ "$KIND" = tap ]; then
    # Wait for BASIC's white screen, then type LOAD "" letter by letter, each key held
    # long enough for the ROM's keyboard scan. The first key only clears the copyright
    # message; Symbol Shift is Control_L, so '"' is Ctrl+P.
    until shot && [ "$(pixel 160 120)" = "192 192 192" ]; do
        [ $SECONDS -lt $deadline ] || fail "BASIC did not start"
    done
    xdotool windowfocus --sync "$WINDOW"
    press() {
        xdotool keydown "$1"
        sleep 0.1
        xdotool keyup "$1"
        sleep 0.1
    }
    for key in Return l o a d ctrl+p ctrl+p Return; do press "$key"; done
fi

seen0=0
seen1=0
shots=0
while :; do
    [ $SECONDS -lt $deadline ] ||
        fail "after ${TIMEOUT_S}s: Screen 0 seen $seen0 times, Screen 1 $seen1 times in $shots screenshots"
    shot
    if cmp -s "$TMP/shot.rgb" "$TMP/frame0.rgb"; then
        seen0=$((seen0 + 1))
    elif cmp -s "$TMP/shot.rgb" "$TMP/frame1.rgb"; then
        seen1=$((seen1 + 1))
    elif [ $((seen0 + seen1)) -gt 0 ]; then
        # A third picture once the viewer shows: say where it differs from both screens.
        for k in 0 1; do
            first="$(cmp -l "$TMP/shot.rgb" "$TMP/frame$k.rgb" | head -n 1 | awk '{print $1 - 1}')"
            count="$(cmp -l "$TMP/shot.rgb" "$TMP/frame$k.rgb" | wc -l)"
            px=$((first / 3))
            x=$((px % WIDTH - 32))
            y=$((px / WIDTH - 24))
            echo "against Screen $k: $count bytes differ, the first at picture pixel ($x, $y)," \
                "byte column $((x / 8)), line $y: $(pixel $((px % WIDTH)) $((px / WIDTH)))" >&2
        done
        fail "a screenshot shows neither screen"
    else
        continue  # the viewer has not started yet
    fi
    shots=$((shots + 1))
    if [ $shots -ge $SHOTS_WANTED ] && [ $seen0 -ge $EACH_WANTED ] && [ $seen1 -ge $EACH_WANTED ]; then
        break
    fi
done
echo "fuse e2e (8x$HEIGHT, $MACHINE, .$KIND): Screen 0 $seen0 times, Screen 1 $seen1 times, nothing else"
