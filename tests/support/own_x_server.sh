#!/usr/bin/env bash
# Runs a command in an X server of its own: own_x_server.sh WxHxD COMMAND [ARGS...].
#
# Xvfb chooses a free display itself and names it once it is ready (-displayfd), so
# tests started side by side, by two builds at once or by hand, never take each
# other's display, as xvfb-run -a can when two of them pick the same number.
set -euo pipefail

screen="$1"
shift
folder="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$folder/display" 2>"$folder/log" &
server=$!
finish() {
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    rm -rf "$folder"
}
trap finish EXIT

# The number arrives when the server accepts clients; it ends with a newline.
for _ in $(seq 600); do
    grep -q $'\n' "$folder/display" 2>/dev/null && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
done
if ! grep -q $'\n' "$folder/display" 2>/dev/null; then
    echo "own_x_server: Xvfb did not start:" >&2
    cat "$folder/log" >&2
    exit 1
fi
export DISPLAY=":$(head -n 1 "$folder/display")"
unset XAUTHORITY
status=0
"$@" || status=$?
exit "$status"
