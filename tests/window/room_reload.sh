#!/usr/bin/env bash
# Plays a map straight from its file in the real window on a virtual X display, the way a
# level maker does from the map editor: the map opens as a played level; after the map file
# changes (its ground taken away), F5 shows the new map; after the file is broken, F5 keeps
# the last good map running and shows the error over it. Each step is checked on a
# screenshot of the display.
#   room_reload.sh PATH/TO/quillmoor
# QM_SHOW=DIR keeps the screenshots (XWD files) in DIR.
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$here/../.." && pwd)
source "$here/../support/window_test.sh"
source "$here/../support/content_copy.sh"
content_copy "$home/content"
content_map hero_field level "$home/content"
map="$home/content/rooms/level.tmj"
data="$home/.local/share/Tessbrook/Quillmoor"
cat > "$home/play.sh" <<PLAY
#!/usr/bin/env bash
source "$here/../support/screen.sh"
HOME="$home" "$game" --room "$map" > "$home/log" 2>&1 &
pid=\$!
fail() { echo "FAIL \$*"; cat "$home/log"; kill -9 \$pid 2> /dev/null; exit 1; }

# The hero stands in the middle of the screen on the brown ground of the field, under the
# HUD's white band; the sky of this map is plain cyan.
screen_wait 20 "$shots/1_map.xwd" 683 384 $GARDEN_MIDDLE  900 500 142 94 62  1000 35 255 255 255 ||
    fail "the map did not open as a played level"

python3 - "$map" <<'PY'
import json, sys
m = json.load(open(sys.argv[1]))
for layer in m["layers"]:
    if layer["type"] == "tilelayer":
        layer["data"] = [0] * len(layer["data"])
json.dump(m, open(sys.argv[1], "w"))
PY
xdotool key F5
screen_wait 10 "$shots/2_changed.xwd" 900 500 0 255 255  683 384 $GARDEN_MIDDLE ||
    fail "F5 did not show the changed map"

echo '{ "width": ' > "$map"
xdotool key F5
# The banner with the error over the top; the changed map still runs under it.
screen_wait 10 "$shots/3_broken.xwd" 1000 35 115 38 38  900 500 0 255 255 ||
    fail "a broken map did not keep the old one running with its error shown"
kill -0 \$pid 2> /dev/null || fail "the game stopped"
grep -q "level.tmj: is not valid JSON" "$home/log" || fail "the terminal does not say what is wrong"

kill -TERM \$pid
wait \$pid || fail "the game did not end cleanly"
PLAY
chmod +x "$home/play.sh"
xvfb-run -a -s "-screen 0 1366x768x24" "$home/play.sh" || exit 1
cat "$home/log"
# The throwaway profile wrote nothing.
if ls "$data"/Quillmoor_Save_* > /dev/null 2>&1; then echo "FAIL the map wrote save files"; ls "$data"; exit 1; fi
echo ok
