#!/bin/sh
# Screenshots of the world test rooms, for looking at them:
#   tests/world/shots.sh [BUILD_DIR] [OUT_DIR]      (default: build, out/world)
# The showcase is played as room game (day sky, clouds), the rain room as after_hours. The
# runner reads a content folder, so the two maps are put into a copy of content/ whose other
# rooms are the real ones.
set -e
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:-$ROOT/build}
OUT=${2:-$ROOT/out/world}
mkdir -p "$OUT"
CONTENT=$(mktemp -d)
trap 'rm -rf "$CONTENT"' EXIT
for d in "$ROOT"/content/*; do
  [ "$(basename "$d")" = rooms ] || ln -s "$d" "$CONTENT/$(basename "$d")"
done
mkdir "$CONTENT/rooms"
cp "$ROOT"/content/rooms/*.tmj "$CONTENT/rooms/"
fix() { sed 's#\.\./\.\./content/#../#g' "$ROOT/tests/rooms/$1.tmj" > "$CONTENT/rooms/$2.tmj"; }
fix world_showcase game
fix world_showcase_rain after_hours
RUN="$BUILD/quillmoor-run --content $CONTENT --frames"
# Frame 0 is the intro; the room is entered at its end.
$RUN 242 --room game --shot 41:"$OUT/showcase_40.png" --shot 121:"$OUT/showcase_120.png" \
  --shot 241:"$OUT/showcase_240.png" > /dev/null
$RUN 3 --room after_hours --shot 1:"$OUT/rain_first_frame.png" --shot 2:"$OUT/rain_1.png" > /dev/null
ls "$OUT"
