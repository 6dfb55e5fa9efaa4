#!/usr/bin/env bash
# The editor's command line: --help and --version work without a display, and without
# one the editor says in one line that it needs one and exits 1.
set -euo pipefail
APP="$1"
fail() { echo "command line test: $*" >&2; exit 1; }
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }

out="$(nodisplay "$APP" --help)" || fail "--help failed"
[ "$(head -n 1 <<<"$out")" = "Usage: glimmerdraw [options] [FILE]" ] || fail "--help: $(head -n 1 <<<"$out")"
grep -q -- '--version' <<<"$out" || fail "--help does not list --version"
grep -q 'FILE' <<<"$out" || fail "--help does not name FILE"
[ "$(nodisplay "$APP" --version)" = "glimmerdraw 0.90" ] || fail "--version"
set +e
err="$(nodisplay "$APP" picture.mgs 2>&1 >/dev/null)"; rc=$?
set -e
[ "$rc" -eq 1 ] || fail "without a display the exit status is $rc, not 1"
[ "$(wc -l <<<"$err")" -eq 1 ] || fail "without a display: more than one line: $err"
grep -q 'display is needed' <<<"$err" || fail "without a display: $err"
set +e
nodisplay "$APP" a.mgs b.mgs 2>/dev/null; rc=$?
set -e
[ "$rc" -eq 2 ] || fail "two files: exit status $rc, not 2"
echo "command line test: ok"
