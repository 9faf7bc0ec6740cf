#!/usr/bin/env bash
# Renders the program's icon (vexilla.svg) into the PNG sizes that are installed and committed.
# Needs rsvg-convert (librsvg2-bin, in scripts/deps/content.txt).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256 512; do
  rsvg-convert -w "$size" -h "$size" vexilla.svg -o "vexilla-$size.png"
done
