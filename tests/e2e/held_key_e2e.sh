#!/usr/bin/env bash
# A held pointer key never starts its steps again while it stays down, also on a busy
# machine: eight busy loops run while 7 is held six times; the real pointer is polled
# all along, and once its step has grown to six picture pixels (24 screen pixels at
# zoom level 1) every later move is whole steps of 24.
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
for hold in 1 2 3 4 5 6; do
    e2e_move "$START_X" 500
    # Any other key settles the last hold's release before the next press.
    xdotool key shift
    xdotool keydown 7
    last=$START_X steps="" full=0 deadline=$((SECONDS + E2E_TIMEOUT))
    while ((last < END_X)); do
        ((SECONDS < deadline)) || e2e_fail "hold $hold: the pointer stopped at $last (moves:$steps)"
        x="$(pointer_x)"
        ((x == last)) && continue
        delta=$((x - last))
        steps+=" $delta"
        if ((full)) && ((delta % 24 != 0)); then
            xdotool keyup 7
            e2e_fail "hold $hold: the step fell back while 7 was held (moves:$steps)"
        fi
        ((delta >= 24)) && full=1
        last=$x
    done
    xdotool keyup 7
    ((full)) || e2e_fail "hold $hold: the step never grew to 24 (moves:$steps)"
    echo "held key e2e: hold $hold, moves:$steps"
done
