#!/usr/bin/env bash
# `cmake --install` into a temporary prefix puts every file where the desktop looks
# for it, the launcher passes desktop-file-validate, the MIME file is well formed, the
# manual pages render, and the installed programs answer --version without a display.
set -euo pipefail
BUILD="$1"
PREFIX="$(mktemp -d)"
trap 'rm -rf "$PREFIX"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null
for f in bin/glimmerdraw bin/glimmerdraw-convert \
         bin/zxview/view8x1.bat bin/zxview/view8x2.bat bin/zxview/view8x4.bat bin/zxview/view8x8.bat \
         share/applications/glimmerdraw.desktop share/mime/packages/glimmerdraw.xml \
         share/icons/hicolor/scalable/apps/glimmerdraw.svg \
         share/man/man1/glimmerdraw.1 share/man/man1/glimmerdraw-convert.1; do
    [ -f "$PREFIX/$f" ] || fail "$f is not installed"
done
for f in bin/glimmerdraw bin/glimmerdraw-convert bin/zxview/view8x1.bat; do
    [ -x "$PREFIX/$f" ] || fail "$f is not executable"
done
for s in 16 22 24 32 48 64 128 256; do
    png="$PREFIX/share/icons/hicolor/${s}x${s}/apps/glimmerdraw.png"
    [ -f "$png" ] || fail "no ${s}x${s} icon"
    [ "$(identify -format '%wx%h' "$png")" = "${s}x${s}" ] || fail "the ${s}x${s} icon has another size"
done
desktop-file-validate "$PREFIX/share/applications/glimmerdraw.desktop" || fail "the launcher does not validate"
grep -q '^Icon=glimmerdraw$' "$PREFIX/share/applications/glimmerdraw.desktop" || fail "the launcher names no icon"
grep -q 'application/x-glimmerdraw-mgs' "$PREFIX/share/applications/glimmerdraw.desktop" ||
    fail "the launcher does not handle .mgs"
grep -q '<glob pattern="\*.mgs"/>' "$PREFIX/share/mime/packages/glimmerdraw.xml" || fail "no .mgs glob"
if command -v xmllint >/dev/null; then xmllint --noout "$PREFIX/share/mime/packages/glimmerdraw.xml"; fi
svg="$PREFIX/share/icons/hicolor/scalable/apps/glimmerdraw.svg"
grep -q '<svg ' "$svg" && grep -q '</svg>' "$svg" || fail "the SVG icon is not an SVG picture"
if command -v xmllint >/dev/null; then xmllint --noout "$svg"; fi
for page in glimmerdraw glimmerdraw-convert; do
    command -v man >/dev/null || break
    MANWIDTH=80 man -l "$PREFIX/share/man/man1/$page.1" 2>&1 | grep -q "^NAME" || fail "$page.1 does not render"
done
# The manual pages are made from the programs' own --help: every option and every
# file kind the help names is in the installed page, and the page names the program.
page_text() {  # PAGE: the roff source with its escapes taken out
    sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/\\(.//g' "$1"
}
for program in glimmerdraw glimmerdraw-convert; do
    page="$PREFIX/share/man/man1/$program.1"
    help="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$PREFIX/bin/$program" --help)" ||
        fail "$program --help without a display"
    text="$(page_text "$page")"
    grep -q "^Usage: $program " <<<"$help" || fail "$program --help does not name $program"
    grep -q "^\.TH ${program^^} \"1\"" "$page" || fail "$program.1 is not the page of $program"
    words="$(grep -oE -- '(^|[ ,(])(--?[a-zA-Z][a-zA-Z-]*|\.[a-z0-9$]+)' <<<"$help" | sed -E 's/^[ ,(]//' | sort -u)"
    [ -n "$words" ] || fail "$program --help lists no option"
    while read -r word; do
        grep -qF -- "$word" <<<"$text" || fail "$program.1 lacks $word, which --help lists"
    done <<<"$words"
done
for word in --machine --height --fit --dither --dither-strength --flicker --hue --mix --report --brightness --contrast \
            --saturation --gamma .png .jpg .webp .tiff .sna .z80 .tap .scr; do
    grep -qF -- "$word" <<<"$(page_text "$PREFIX/share/man/man1/glimmerdraw-convert.1")" ||
        fail "glimmerdraw-convert.1 lacks $word"
done
grep -q 'glimmerdraw.conf' "$PREFIX/share/man/man1/glimmerdraw.1" || fail "glimmerdraw.1 has no FILES"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$PREFIX/bin/glimmerdraw" --version | grep -qx 'glimmerdraw 0.90' ||
    fail "glimmerdraw --version"
"$PREFIX/bin/glimmerdraw-convert" --version | grep -qx 'glimmerdraw-convert 0.90' || fail "glimmerdraw-convert --version"
# The installed converter finds its modules in lib/glimmerdraw: a ZX screen to a snapshot
# (the ZX writer), and an image back to a picture (the image reader).
for f in lib/glimmerdraw/libglimmer_image_reader.so lib/glimmerdraw/libglimmer_zx_writer.so; do
    [ -f "$PREFIX/$f" ] || fail "$f is not installed"
done
head -c 6912 /dev/zero | tr '\0' '\125' >"$PREFIX/stripes.scr"
"$PREFIX/bin/glimmerdraw-convert" "$PREFIX/stripes.scr" "$PREFIX/stripes.sna" || fail "the installed converter writes no .sna"
[ "$(stat -c %s "$PREFIX/stripes.sna")" = 131103 ] || fail "the .sna is not a 128K snapshot"
"$PREFIX/bin/glimmerdraw-convert" "$PREFIX/stripes.scr" "$PREFIX/stripes.png" || fail "the installed converter writes no .png"
"$PREFIX/bin/glimmerdraw-convert" "$PREFIX/stripes.png" "$PREFIX/stripes.img" || fail "the installed converter reads no image"
rm -f "$PREFIX"/stripes.*
echo "install test: $(find "$PREFIX" -type f | wc -l) files"
