#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the icon's SVG drawings to the PNGs beside them and assembles the
# Windows icon app/solvendo.ico from the same six images. The outputs are
# committed; run this only after changing a drawing.
# Needs librsvg2-bin (rsvg-convert) and imagemagick (convert).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
name=org.solvendo.Solvendo
sizes="256 128 64 48 32 16"

for n in $sizes; do
    # 16 px has a drawing of its own, aligned to the pixel grid.
    source=$here/$name.svg
    [ -e "$here/$name-$n.svg" ] && source=$here/$name-$n.svg
    mkdir -p "$here/${n}x$n"
    rsvg-convert --width "$n" --height "$n" --format png \
        --output "$here/${n}x$n/$name.png" "$source"
done

# Largest first; -strip keeps the file free of timestamps so that a rerun
# changes nothing.
set --
for n in $sizes; do
    set -- "$@" "PNG32:$here/${n}x$n/$name.png"
done
convert "$@" -strip "$here/../../app/solvendo.ico"
