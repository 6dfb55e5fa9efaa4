#!/usr/bin/env bash
# Fails when a source file includes a header of a level above its own.
#
# The levels, lowest first; a folder may include its own headers and those of lower
# levels only:
#   0 geometry/   points, rectangles, the pen line
#   1 model/      pure data and rules of the picture and its colours
#   2 render/     pure drawing from explicit inputs
#   2 formats/    byte layouts of every file kind
#   2 convert/    any image converted to a picture, optimally per cell
#   2 zxprog/     pictures as ZX Spectrum programs: snapshots, tapes, screens
#   3 edit/       pure algorithms on the planes
#   4 editor/     the Editor and every command on it, the toolkit-free controllers
#   5 ui/         the toolkit's widgets
#   6 app/        the main window and the program
# zxview/ (the Z80 viewer's bytes) includes no other folder of the project.
# The two folders of level 2 do not include each other, except that formats/ may take
# render/image.h (the BMP writer writes an Image). cli/ (the converter) may include
# levels 0 to 2 and its own folder only. No folder of levels 0 to 4 includes a toolkit
# header (<Q...>), except cli/, whose image reader takes QtGui's (no widgets).
# Tests and benchmarks may include anything.
#
# Usage: scripts/check-levels.sh [source root]   (default: the folder above this script)
set -u
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2

declare -A level=([geometry]=0 [model]=1 [render]=2 [formats]=2 [convert]=2 [edit]=3 [editor]=4 [ui]=5 [app]=6 [cli]=3)
level[zxprog]=2
# Level 0 beside geometry/, so that it may include no other folder.
level[zxview]=0
# What a folder may include beside its own folder and lower levels.
declare -A extra=([formats]="render/image.h")
# cli sits above level 2 only to reach formats and render; it may not reach edit/.
declare -A barred=([cli]="edit")

toolkit='^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q'
quoted='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"/]+)/([^"]+)"'

failures=0
fail() {
    echo "$1:$2: $3" >&2
    failures=$((failures + 1))
}

for folder in "${!level[@]}"; do
    [ -d "$folder" ] || continue
    mine=${level[$folder]}
    while IFS= read -r file; do
        n=0
        while IFS= read -r line; do
            n=$((n + 1))
            case $line in
                *'#include'*) ;;
                *) continue ;;
            esac
            if [[ $line =~ $toolkit ]]; then
                [ "$mine" -le 4 ] && [ "$folder" != cli ] && fail "$file" "$n" "toolkit header in level $mine: $line"
                continue
            fi
            [[ $line =~ $quoted ]] || continue
            to=${BASH_REMATCH[1]}
            header="$to/${BASH_REMATCH[2]}"
            [ "$to" = "$folder" ] && continue
            for allowed in ${extra[$folder]:-}; do [ "$header" = "$allowed" ] && continue 2; done
            if [ -z "${level[$to]+x}" ]; then
                fail "$file" "$n" "includes $header from a folder of no level"
                continue
            fi
            for bar in ${barred[$folder]:-}; do
                [ "$to" = "$bar" ] && { fail "$file" "$n" "$folder/ may not include $header"; continue 2; }
            done
            if [ "${level[$to]}" -ge "$mine" ]; then
                fail "$file" "$n" "level $mine ($folder/) includes $header of level ${level[$to]}"
            fi
        done < "$file"
    done < <(find "$folder" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
done

if [ "$failures" -gt 0 ]; then
    echo "check-levels: $failures include(s) break the levels" >&2
    exit 1
fi
echo "check-levels: every include keeps to the levels"
