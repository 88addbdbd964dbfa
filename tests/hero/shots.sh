#!/bin/sh
# Screenshots of the hero's test rooms, for looking at them:
#   tests/hero/shots.sh [BUILD_DIR] [OUT_DIR]      (default: build, out/hero)
# The maps are played as room game (its day sky) from a copy of content/ whose other rooms
# are the real ones. Frame 0 is the intro; the room is entered at its end.
set -e
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:-$ROOT/build}
OUT=${2:-$ROOT/out/hero}
mkdir -p "$OUT"
. "$ROOT/tests/support/content_copy.sh"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
CONTENT=$WORK/content
content_copy "$CONTENT"
play() {  # play MAP FRAMES SCRIPT [runner options...]: MAP as room game
  map=$1 frames=$2 script=$3
  shift 3
  content_map "$map" game "$CONTENT"
  printf '%b' "$script" > "$WORK/script.txt"
  "$BUILD/quillmoor-run" --content "$CONTENT" --frames "$frames" --room game \
    --script "$WORK/script.txt" "$@" > /dev/null
}

# Walking at the wide view, then the close view, then paused (keys: the P and Q hints).
play hero_field 90 "1 key down Right\n44 key down X\n45 key up X\n60 key up Right\n70 key down P\n71 key up P\n" \
  --shot 40:"$OUT/zoom1_walking.png" --shot 60:"$OUT/zoom2_walking.png" --shot 80:"$OUT/zoom2_paused.png"
# A thread spun under the beam and climbed.
play hero_field 90 "1 key down Right\n61 key up Right\n62 key down Up\n64 key down W\n65 key up W\n" \
  --shot 66:"$OUT/thread_spun.png" --shot 75:"$OUT/thread_climbed.png"
# Under water: the oxygen bar.
play hero_pool 400 "" --shot 300:"$OUT/under_water.png"
play hero_pool 120 "1 key down Up\n" --shot 96:"$OUT/surfacing.png"
# A friendly bug taking its bananas, then its reward.
play hero_bugs 120 "" --shot 8:"$OUT/bug_bubble.png" --shot 110:"$OUT/bug_reward.png"
# Carrying the banana.
play hero_garden 60 "1 key down Right\n19 key up Right\n20 key down Space\n21 key up Space\n23 key down Right\n25 key down X\n26 key up X\n" \
  --shot 40:"$OUT/carrying.png"
# A touch device: the touch controls, then the pause screen reached through the pause key.
play hero_field 60 "30 touch 0 down 100 150\n31 touch 0 up\n" --os android --touchscreen 1 \
  --shot 20:"$OUT/touch_controls.png" --shot 40:"$OUT/touch_paused.png"
ls "$OUT"
