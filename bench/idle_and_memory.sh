#!/usr/bin/env bash
# The editor's idle wake-ups and its resident memory after a scroll over the whole
# zoom-4 canvas, measured on the real program under Xvfb:
#   bench/idle_and_memory.sh [BUILD]   (default build)
# Wake-ups are the context switches of all its threads (voluntary and not) over 30 s
# of an idle editor; memory is VmRSS from /proc once the scroll is done.
BUILD="${1:-build}"
export GLIMMERDRAW="${GLIMMERDRAW:-$BUILD/bin/glimmerdraw}"
export PROBE="${PROBE:-$(find "$BUILD" -name e2e_probe -type f -perm -u+x | head -n 1)}"
source "$(dirname "$0")/../tests/e2e/e2e_lib.sh"

switches() {  # the context switches of every thread of the editor so far
    local total=0 n
    for f in /proc/"$E2E_PID"/task/*/status; do
        n=$(awk '/ctxt_switches/ {s += $2} END {print s}' "$f" 2>/dev/null || echo 0)
        total=$((total + n))
    done
    echo "$total"
}
rss_kb() { awk '/VmRSS/ {print $2}' /proc/"$E2E_PID"/status; }

e2e_start
e2e_shot start
e2e_canvas
sleep 3
before=$(switches)
sleep 30
after=$(switches)
echo "idle: $((after - before)) context switches in 30 s ($(awk "BEGIN {printf \"%.2f\", ($after - $before) / 30}") per second)"
echo "rss at start: $(rss_kb) kB"

# The zoom 4 button (x = 100 in the tool bar), found from the picture window's title strip.
strip_top=""
for ((y = 0; y < CANVAS_Y; y++)); do
    if [ "$("$PROBE" pixel "$E2E_LAST_SHOT" $((CANVAS_X + 10)) "$y")" = A6CAF0 ]; then
        strip_top=$y
        break
    fi
done
[ -n "$strip_top" ] || e2e_fail "no title strip above the canvas"
button_y=$((strip_top - 1 - 41 + 3 + 16))
xdotool mousemove $((100 + 16)) "$button_y" click 1
sleep 1
# Over the whole canvas: a sweep right and back left at each height, downwards.
xdotool mousemove 700 500
for ((row = 0; row < 6; row++)); do
    xdotool click --repeat 80 --delay 4 7
    xdotool click --repeat 80 --delay 4 6
    xdotool click --repeat 12 --delay 4 5
done
xdotool click --repeat 80 --delay 4 7
sleep 2
e2e_shot scrolled  # E2E_KEEP=FOLDER keeps it: the canvas's far corner
echo "rss after the zoom-4 scroll: $(rss_kb) kB ($(awk "BEGIN {printf \"%.1f\", $(rss_kb) / 1024}") MB)"
before=$(switches)
sleep 10
after=$(switches)
echo "idle after the scroll: $((after - before)) context switches in 10 s"
