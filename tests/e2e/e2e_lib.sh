# Shared by the end-to-end tests: run the real editor under Xvfb, drive it with
# xdotool, take screenshots and read them with the probe.
#
# A test script sources this with GLIMMERDRAW and PROBE set (ctest passes them) and
# calls e2e_start [ARGS...] first.
set -euo pipefail

E2E_SCREEN="${E2E_SCREEN:-1600x1000x24}"

# Re-run the calling script inside a fresh X server of its own.
if [ -z "${E2E_IN_XVFB:-}" ]; then
    export E2E_IN_XVFB=1
    exec xvfb-run -a -s "-screen 0 ${E2E_SCREEN} -nolisten tcp" bash "$0" "$@"
fi

E2E_TMP="$(mktemp -d)"
E2E_PID=""
e2e_cleanup() {
    [ -n "$E2E_PID" ] && kill "$E2E_PID" 2>/dev/null || true
    # E2E_KEEP=FOLDER keeps the screenshots for a person to look at.
    [ -n "${E2E_KEEP:-}" ] && mkdir -p "$E2E_KEEP" && cp "$E2E_TMP"/shot-*.png "$E2E_KEEP"/ 2>/dev/null || true
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

e2e_fail() {
    echo "e2e: $*" >&2
    [ -n "${E2E_LAST_SHOT:-}" ] && cp "$E2E_LAST_SHOT" "${TMPDIR:-/tmp}/glimmer-e2e-failed.png" 2>/dev/null &&
        echo "e2e: last screenshot kept in ${TMPDIR:-/tmp}/glimmer-e2e-failed.png" >&2
    exit 1
}

# Start the editor and wait until its window is shown and painted.
e2e_start() {
    QT_QPA_PLATFORM=xcb "$GLIMMERDRAW" "$@" >"$E2E_TMP/app.log" 2>&1 &
    E2E_PID=$!
    E2E_WINDOW="$(timeout 20 xdotool search --sync --onlyvisible --name 'Glimmerdraw x0.90' | head -n 1)" ||
        e2e_fail "the main window did not appear"
    sleep 1
}

# Take a screenshot; its path is in E2E_LAST_SHOT.
e2e_shot() {
    E2E_LAST_SHOT="$E2E_TMP/shot-$1.png"
    import -window root "$E2E_LAST_SHOT"
}

# Sets CANVAS_X CANVAS_Y CANVAS_W CANVAS_H from the last screenshot.
e2e_canvas() {
    read -r CANVAS_X CANVAS_Y CANVAS_W CANVAS_H < <("$PROBE" canvas "$E2E_LAST_SHOT") ||
        e2e_fail "no canvas found"
}

e2e_expect() {  # X Y RRGGBB: a pixel of the last screenshot
    "$PROBE" expect "$E2E_LAST_SHOT" "$1" "$2" "$3" || e2e_fail "pixel ($1, $2) is not $3"
}

e2e_above() {  # X Y RRGGBB: some pixel of column X above row Y
    "$PROBE" above "$E2E_LAST_SHOT" "$1" "$2" "$3" || e2e_fail "no $3 above ($1, $2)"
}

e2e_region() {  # X Y W H RRGGBB
    "$PROBE" region "$E2E_LAST_SHOT" "$1" "$2" "$3" "$4" "$5" || e2e_fail "region ($1, $2, $3x$4) is not $5"
}

# Screenshot again until the region shows the colour, for up to 30 s.
e2e_wait_region() {  # NAME X Y W H RRGGBB
    local deadline=$((SECONDS + 30))
    while :; do
        e2e_shot "$1"
        "$PROBE" region "$E2E_LAST_SHOT" "$2" "$3" "$4" "$5" "$6" 2>/dev/null && return 0
        ((SECONDS < deadline)) || e2e_fail "region ($2, $3, $4x$5) did not become $6"
    done
}
