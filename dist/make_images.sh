#!/usr/bin/env bash
# Builds the pictures of dist/ from the game's own art and the game itself:
#   - the desktop icons at 48, 128 and 256 pixels, from the icon's SVG (needs rsvg-convert,
#     Debian package librsvg2-bin);
#   - the screenshot of the store entry, taken by the headless runner (needs a build).
#   dist/make_images.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
id=org.example.quillmoor
svg=content/sprites/src/icon/00.svg
for size in 48 128 256; do
    mkdir -p "dist/icons/$size"
    rsvg-convert -w "$size" -h "$size" -f png "$svg" -o "dist/icons/$size/$id.png"
done
mkdir -p dist/screenshots
"$build/quillmoor-run" --frames 200 --room game --shot 190:dist/screenshots/garden.png > /dev/null
