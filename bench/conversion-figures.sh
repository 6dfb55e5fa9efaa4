#!/bin/sh
# The figures of docs/conversion-figures.md: every photo and drawing of Debian's
# mate-backgrounds (one of each picture) and plasma-workspace-wallpapers (one size of
# each), and two generated drawings.
#   bench/conversion-figures.sh BUILD [EARLIER-CONVERTER] [conversion_figures options]
# EARLIER-CONVERTER is a glimmerdraw-convert of an earlier build, for the "before" column.
set -eu
build=${1:?usage: $0 BUILD [EARLIER-CONVERTER] [options]}
shift
before=
if [ $# -gt 0 ] && [ -x "$1" ]; then before=$1; shift; fi
images=
for f in /usr/share/backgrounds/mate/*/*; do
    case $f in *Elephants_*) continue ;; esac  # the same picture as Elephants.jpg, larger
    images="$images $f"
done
for d in /usr/share/wallpapers/*/contents/images; do
    # The 1920 x 1080 image where there is one, else the widest landscape one.
    pick=$(ls "$d" | grep '^1920x1080\.' | head -n 1 || true)
    [ -n "$pick" ] || pick=$(ls "$d" | awk -Fx '$1 + 0 > $2 + 0' | sort -t x -k 1 -n | tail -n 1)
    [ -n "$pick" ] && images="$images $d/$pick"
done
# shellcheck disable=SC2086
exec "$build/tests/convert/conversion_figures" ${before:+--before "$before"} --drawings 2 "$@" $images
