#!/bin/sh
# Re-renders the committed PNG icons after lexadra.svg or pixel_art.py changed.
# Authoring tool only (needs librsvg2-bin); the build never runs it.
set -eu
cd "$(dirname "$0")"
for size in 48 64 128 192 256 512; do
    rsvg-convert -w "$size" -h "$size" lexadra.svg -o "lexadra-$size.png"
done
for size in 16 32; do
    python3 pixel_art.py "$size" | rsvg-convert -o "lexadra-$size.png"
done
