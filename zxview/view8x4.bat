#!/bin/sh
# Started by Glimmerdraw's "Preview TRD on ZX-emul" for 8x4 pictures, in this folder,
# after it wrote image.mg4 here. Hands that file to the emulator named in
# ZXVIEW_EMULATOR: one program (a name on PATH or a path), given the file as its only
# argument. The value is never run as shell code.
set -eu
cd "$(dirname "$0")"
picture="$PWD/image.mg4"
if [ -z "${ZXVIEW_EMULATOR:-}" ]; then
    echo "view8x4.bat: no emulator set. Start Glimmerdraw with ZXVIEW_EMULATOR naming one," >&2
    echo "  for example: ZXVIEW_EMULATOR=/usr/bin/my-zx-emulator glimmerdraw" >&2
    exit 1
fi
exec "$ZXVIEW_EMULATOR" "$picture"
