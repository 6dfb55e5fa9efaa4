#!/bin/sh
# Started by Glimmerdraw's "Preview TRD on ZX-emul" for 8x8 pictures, in the folder that
# holds image.mg8 (the zxview folder beside the program, or a folder of the user's own
# when that one cannot be written). Makes a ZX Spectrum 128 snapshot of the picture with
# glimmerdraw-convert, beside the picture, and starts an emulator on it.
#
#   ZXVIEW_EMULATOR  a program (a name on PATH or a path) run with the snapshot as its only
#                    argument, instead of Fuse; it is never run as shell code
#   ZXVIEW_MACHINE   pentagon (the default: a .sna) or 128 (a .z80 with the 128K timing)
#   ZXVIEW_ROM       the ROM image Fuse gets for every ROM (default: the free opense ROM)
#
# Exit status 127, with a message, when the converter, the emulator or the ROM is missing.
set -eu
me=view8x8.bat
picture="$PWD/image.mg8"
here=$(CDPATH='' cd -- "$(dirname -- "$0")" && pwd)

machine=${ZXVIEW_MACHINE:-pentagon}
case $machine in
    pentagon) snapshot="$PWD/image.sna" ;;
    128) snapshot="$PWD/image.z80" ;;
    *)
        echo "$me: ZXVIEW_MACHINE is pentagon or 128, not '$machine'" >&2
        exit 2
        ;;
esac

if [ -x "$here/../glimmerdraw-convert" ]; then
    converter=$here/../glimmerdraw-convert
elif command -v glimmerdraw-convert >/dev/null 2>&1; then
    converter=glimmerdraw-convert
else
    echo "$me: glimmerdraw-convert is neither beside $here nor on PATH" >&2
    exit 127
fi
"$converter" --machine "$machine" -- "$picture" "$snapshot"

if [ -n "${ZXVIEW_EMULATOR:-}" ]; then
    exec "$ZXVIEW_EMULATOR" "$snapshot"
fi

fuse=
for candidate in fuse-sdl fuse-gtk; do
    if command -v "$candidate" >/dev/null 2>&1; then
        fuse=$candidate
        break
    fi
done
rom=${ZXVIEW_ROM:-/usr/share/spectrum-roms/opense.rom}
if [ -z "$fuse" ] || [ ! -r "$rom" ]; then
    echo "$me: no ZX emulator found: install fuse-emulator-sdl and opense-basic" >&2
    exit 127
fi
if [ "$machine" = pentagon ]; then
    exec "$fuse" --no-sound --machine pentagon --rom-pentagon-0 "$rom" --rom-pentagon-1 "$rom" \
        --rom-pentagon-2 "$rom" --snapshot "$snapshot"
fi
exec "$fuse" --no-sound --machine 128 --rom-128-0 "$rom" --rom-128-1 "$rom" --snapshot "$snapshot"
