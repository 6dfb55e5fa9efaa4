#!/usr/bin/env bash
# A held pointer key never starts its steps again while it stays down, also on a busy
# machine: eight busy loops run while 7 is held six times, and the real pointer is
# polled all along. Its steps at zoom level 1 are 4, 8, 12, 16, 20 and then 24 screen
# pixels for as long as the key is held, so every place it is seen at lies 4, 12, 24,
# 40, 60 or 84 + 24 m pixels right of the start (a poll may see several steps at once);
# a step that started again leaves that row of places.
source "$(dirname "$0")/e2e_lib.sh"

BUSY=()
stop_busy() {
    local pid
    for pid in "${BUSY[@]}"; do kill "$pid" 2>/dev/null || true; done
    xdotool keyup 7 2>/dev/null || true
}
trap 'stop_busy; e2e_cleanup' EXIT
for _ in 1 2 3 4 5 6 7 8; do
    sh -c 'while :; do :; done' &
    BUSY+=($!)
done

e2e_start
xdotool windowfocus --sync "$E2E_WINDOW"
pointer_x() { xdotool getmouselocation | sed -E 's/x:([0-9]+) .*/\1/'; }

START_X=100
END_X=520
# Whether the pointer, DISTANCE pixels right of the start, stands where growing steps
# that never fall back can take it.
on_steps() {
    case $1 in 4 | 12 | 24 | 40 | 60 | 84) return 0 ;; esac
    (($1 > 84 && ($1 - 84) % 24 == 0))
}
for hold in 1 2 3 4 5 6; do
    e2e_move "$START_X" 500
    # Any other key settles the last hold's release before the next press.
    xdotool key shift
    xdotool keydown 7
    last=$START_X moves="" deadline=$((SECONDS + E2E_TIMEOUT))
    while ((last < END_X)); do
        ((SECONDS < deadline)) || e2e_fail "hold $hold: the pointer stopped at $last (moves:$moves)"
        x="$(pointer_x)"
        ((x == last)) && continue
        moves+=" $((x - last))"
        if ! on_steps $((x - START_X)); then
            xdotool keyup 7
            e2e_fail "hold $hold: the step fell back while 7 was held (moves:$moves)"
        fi
        last=$x
    done
    xdotool keyup 7
    echo "held key e2e: hold $hold, moves:$moves"
done
