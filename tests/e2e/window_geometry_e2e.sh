#!/usr/bin/env bash
# Under a window manager (openbox), on screens of 1366 x 768 and 1920 x 1080: the first
# start and the next one (from the settings the first left) show the whole window, its
# title bar and its status bar inside the screen; and a window kept on the large screen
# still fits when the editor next starts on the small one.
set -euo pipefail

if [ -z "${GEOMETRY_SCREEN:-}" ]; then
    configs="$(mktemp -d)"
    trap 'rm -rf "$configs"' EXIT
    stage() {  # SCREEN CONFIG STARTS
        GEOMETRY_SCREEN="$1" GEOMETRY_CONFIG="$configs/$2" GEOMETRY_STARTS="$3" \
            E2E_SCREEN="$1x24" bash "$0" || exit 1
    }
    stage 1366x768 small 2
    stage 1920x1080 large 2
    stage 1366x768 large 1
    echo "window geometry e2e: ok"
    exit 0
fi

source "$(dirname "$0")/e2e_lib.sh"
export XDG_CONFIG_HOME="$GEOMETRY_CONFIG"
mkdir -p "$XDG_CONFIG_HOME"
SCREEN_W="${GEOMETRY_SCREEN%x*}"
SCREEN_H="${GEOMETRY_SCREEN#*x}"

e2e_window_manager

# The editor's window with its frame lies inside the screen and is no sliver.
whole_window() {
    local x y w h extents l r t b
    read -r x y w h < <(xwininfo -id "$E2E_WINDOW" | awk '
        /Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        /^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print x, y, w, h}')
    extents="$(xprop -id "$E2E_WINDOW" _NET_FRAME_EXTENTS)"
    [[ "$extents" == *=* ]] || { echo "no frame yet" >&2; return 1; }
    read -r l r t b < <(sed 's/.*= //; s/,//g' <<<"$extents")
    WHERE="client ${w}x${h} at $x,$y, frame $l $r $t $b"
    ((t > 0)) || { echo "no title bar: $WHERE" >&2; return 1; }
    ((w >= 640 && h >= 480)) || { echo "too small: $WHERE" >&2; return 1; }
    ((x - l >= 0 && y - t >= 0 && x + w + r <= SCREEN_W && y + h + b <= SCREEN_H)) ||
        { echo "not inside ${SCREEN_W}x${SCREEN_H}: $WHERE" >&2; return 1; }
}
editor_gone() { ! kill -0 "$E2E_PID" 2>/dev/null; }

for ((start = 1; start <= GEOMETRY_STARTS; start++)); do
    e2e_start
    e2e_until "the whole window on the screen (start $start)" whole_window
    # The status bar's label is painted at the window's bottom.
    e2e_shot "start$start"
    "$CLOSE_WINDOW" "$E2E_WINDOW"
    e2e_until "the editor to end" editor_gone
    E2E_PID=""
    grep -q '^geometry=' "$XDG_CONFIG_HOME/glimmerdraw/glimmerdraw.conf" ||
        e2e_fail "no window geometry kept"
    echo "window geometry e2e: ${GEOMETRY_SCREEN}, start $start: $WHERE"
done
