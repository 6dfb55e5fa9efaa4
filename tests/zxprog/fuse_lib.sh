# Shared by the Fuse tests: what Fuse's window shows, read from screenshots and
# compared with the frames the fixture wrote.
#
# The sourcing script sets TMP (a scratch folder holding frame0.rgb and frame1.rgb),
# SHOTS_WANTED, EACH_WANTED, a deadline in seconds (deadline, TIMEOUT_S) and fail.
WIDTH=320

# Sets WINDOW and GEOMETRY when Fuse's window is shown; fails when it has another size.
fuse_window() {
    WINDOW="$(xdotool search --onlyvisible --name '^Fuse' 2>/dev/null | head -n 1)" || true
    [ -n "$WINDOW" ] || return 1
    local x y w h
    read -r x y w h < <(xdotool getwindowgeometry --shell "$WINDOW" |
        awk -F= '$1 == "X" {x = $2} $1 == "Y" {y = $2} $1 == "WIDTH" {w = $2}
                 $1 == "HEIGHT" {h = $2} END {print x, y, w, h}')
    [ "$w" = 320 ] && [ "$h" = 240 ] || fail "Fuse's window is ${w}x${h}, not 320x240"
    GEOMETRY="320x240+$x+$y"
}

# The window's area of the whole screen: with no window manager it stays where it is
# even when SDL makes the window anew, which an old window id would not survive.
shot() { import -window root -crop "$GEOMETRY" +repage -depth 8 "rgb:$TMP/shot.rgb"; }
# "R G B" of the window pixel (x, y) in the last screenshot.
pixel() { od -An -tu1 -j $((3 * ($2 * WIDTH + $1))) -N3 "$TMP/shot.rgb" | xargs; }
# 0 or 1 when the last screenshot is exactly that screen's frame, else -.
shown() {
    if cmp -s "$TMP/shot.rgb" "$TMP/frame0.rgb"; then
        echo 0
    elif cmp -s "$TMP/shot.rgb" "$TMP/frame1.rgb"; then
        echo 1
    else
        echo -
    fi
}

# Once the viewer shows: screenshots until both screens were seen often enough, each
# of them exactly one of the two frames; anything else fails.
count_screens() {
    seen0=0
    seen1=0
    shots=0
    while :; do
        case "$(shown)" in
            0) seen0=$((seen0 + 1)) ;;
            1) seen1=$((seen1 + 1)) ;;
            *)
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
                ;;
        esac
        shots=$((shots + 1))
        if [ $shots -ge $SHOTS_WANTED ] && [ $seen0 -ge $EACH_WANTED ] && [ $seen1 -ge $EACH_WANTED ]; then
            break
        fi
        [ $SECONDS -lt $deadline ] ||
            fail "after ${TIMEOUT_S}s: Screen 0 seen $seen0 times, Screen 1 $seen1 times in $shots screenshots"
        shot
    done
}
