#!/bin/sh
# Renders every played room with tmxrasterizer (Debian package tiled) into out/levels/,
# the whole room small and each room in slices at full size, for looking at them as a map.
#   tests/levels/render_previews.sh [room ...]
set -e
cd "$(dirname "$0")/../.."
export QT_QPA_PLATFORM=offscreen
mkdir -p out/levels
for room in ${*:-game after_hours tutorial}; do
    map=content/rooms/$room.tmj
    tmxrasterizer --hide-layer blocks --size 4096 "$map" "out/levels/map_$room.png" 2>/dev/null
    tmxrasterizer --hide-layer blocks "$map" "out/levels/map_${room}_full.png" 2>/dev/null
    echo "out/levels/map_$room.png out/levels/map_${room}_full.png"
done
