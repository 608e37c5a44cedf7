#!/bin/sh
# Renders the drawing sources in src/ to the PNGs the program embeds. Run by
# hand after changing a drawing (needs rsvg-convert from librsvg2-bin and
# convert from imagemagick); the build itself renders nothing. Each SVG states
# its own pixel size, in the proportions of the label that shows it.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
for svg in "$here"/src/*.svg; do
    name=$(basename "$svg" .svg)
    rsvg-convert "$svg" -o "$here/$name.png"
    # The embedded pictures are 8-bit RGBA, not interlaced, even when opaque.
    convert "$here/$name.png" -strip -interlace none "PNG32:$here/$name.png"
    if ! file "$here/$name.png" | grep -q '8-bit/color RGBA, non-interlaced'; then
        echo "render: $name.png is not 8-bit RGBA" >&2
        exit 1
    fi
done
