#!/usr/bin/env bash
# Measures how far the viewer's timing may move before Fuse shows a wrong attribute.
# For each lead from FROM to TO it assembles the viewer with that lead, runs the Fuse
# test on the test picture and prints "ok" or "wrong". HEIGHT 1 (the default) moves
# the line engine's LEAD_T; HEIGHT 2 or 4 on the Pentagon moves the pair engine's
# PAIR_LEAD_T, HEIGHT 4 on the Spectrum 128 the four-line engine's FOUR_LEAD_T and
# HEIGHT 2 there the two-line engine's TWO_LEAD_T. A
# person runs this after changing the viewer's timing; it is not part of the test suite.
#
# usage: fuse_calibrate.sh BUILD_DIR pentagon|128 FROM TO [STEP] [HEIGHT]
set -euo pipefail

BUILD="$(cd "$1" && pwd)"
MACHINE="$2"
FROM="$3"
TO="$4"
STEP="${5:-1}"
HEIGHT="${6:-1}"
NAME=LEAD_T
[ "$HEIGHT" != 1 ] && [ "$MACHINE" = pentagon ] && NAME=PAIR_LEAD_T
[ "$HEIGHT" = 4 ] && [ "$MACHINE" = 128 ] && NAME=FOUR_LEAD_T
[ "$HEIGHT" = 2 ] && [ "$MACHINE" = 128 ] && NAME=TWO_LEAD_T
HERE="$(cd "$(dirname "$0")" && pwd)"
SOURCE="$HERE/../../zxview/viewer/viewer.asm"
value=0
kind=sna
[ "$MACHINE" = 128 ] && value=1 && kind=z80

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
printf '#!/bin/sh\nexec "%s" "$@" "%s"\n' "$BUILD/tests/zxprog/zx_fixture" "$WORK/viewer.bin" >"$WORK/fixture.sh"
chmod +x "$WORK/fixture.sh"

for ((lead = FROM; lead <= TO; lead += STEP)); do
    sed "s/^$NAME \( *\)equ [0-9]*/$NAME \1equ $lead/" "$SOURCE" >"$WORK/viewer.asm"
    pasmo --bin --equ MACHINE=$value "$WORK/viewer.asm" "$WORK/viewer.bin"
    if ZX_FIXTURE="$WORK/fixture.sh" ZX_TIMEOUT_S=15 bash "$HERE/fuse_e2e.sh" "$HEIGHT" "$MACHINE" "$kind" \
        >"$WORK/run.log" 2>&1; then
        echo "$MACHINE 8x$HEIGHT $NAME $lead: ok"
    else
        echo "$MACHINE 8x$HEIGHT $NAME $lead: wrong ($(tail -n 1 "$WORK/run.log"))"
    fi
done
