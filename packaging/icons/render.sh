#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the icon's SVG drawings to the PNGs beside them and assembles the Windows icon
# app/solvendo.ico from the same images: render.sh <size>..., largest first. The build knows
# the sizes: cmake --build <build folder> --target render_icons runs this with them. The
# outputs are committed; run it only after changing a drawing.
# Needs librsvg2-bin (rsvg-convert) and imagemagick (convert).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
if [ $# -eq 0 ]; then
    echo "Usage: render.sh <size>..." >&2
    exit 1
fi

for n in "$@"; do
    # 16 px has a drawing of its own, aligned to the pixel grid.
    source=$here/solvendo.svg
    [ -e "$here/solvendo-$n.svg" ] && source=$here/solvendo-$n.svg
    mkdir -p "$here/${n}x$n"
    rsvg-convert --width "$n" --height "$n" --format png \
        --output "$here/${n}x$n/solvendo.png" "$source"
done

# Largest first; -strip keeps the file free of timestamps so that a rerun
# changes nothing.
for n in "$@"; do
    set -- "$@" "PNG32:$here/${n}x$n/solvendo.png"
    shift
done
convert "$@" -strip "$here/../../app/solvendo.ico"
