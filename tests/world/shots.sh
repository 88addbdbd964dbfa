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
. "$ROOT/tests/support/content_copy.sh"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
CONTENT=$WORK/content
content_copy "$CONTENT"
content_map world_showcase game "$CONTENT"
content_map world_showcase_rain after_hours "$CONTENT"
RUN="$BUILD/quillmoor-run --content $CONTENT --frames"
# Frame 0 is the intro; the room is entered at its end.
$RUN 242 --room game --shot 41:"$OUT/showcase_40.png" --shot 121:"$OUT/showcase_120.png" \
  --shot 241:"$OUT/showcase_240.png" > /dev/null
$RUN 3 --room after_hours --shot 1:"$OUT/rain_first_frame.png" --shot 2:"$OUT/rain_1.png" > /dev/null
ls "$OUT"
