#!/usr/bin/env bash
# Records a session of the real game in a window on a virtual X display, played with real X
# input (the language question, the main menu, a new save file, walking, a jump, a pause),
# ended by the window system; then replays the recording without a window and expects every
# check to match and the same save files, byte for byte. A copy with one key release moved by
# a few frames must fail, naming the frame.
#   record_replay.sh PATH/TO/quillmoor PATH/TO/quillmoor-run
# QM_SHOW=DIR keeps the screenshots (XWD files) and the recording in DIR.
set -u
game=$1
runner=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/window_test.sh"
data="$home/.local/share/Tessbrook/Quillmoor"
cat > "$home/play.sh" <<PLAY
#!/usr/bin/env bash
source "$here/../support/screen.sh"
HOME="$home" "$game" --record - > "$home/log" 2>&1 &
pid=\$!
fail() { echo "FAIL \$*"; cat "$home/log"; kill -9 \$pid 2> /dev/null; exit 1; }
screen_wait 20 "$shots/1_language.xwd" 683 250 $DIALOG_PANEL || fail "no language question"
xdotool mousemove 547 464 click 1
screen_wait 10 "$shots/2_intro.xwd" 10 10 0 255 255 || fail "the intro did not start"
xdotool key space
screen_wait 10 "$shots/3_menu.xwd" 683 40 $MENU_BANNER || fail "no main menu"
xdotool mousemove 546 256 click 1     # the first "Start New Save File"
screen_wait 10 "$shots/4_question.xwd" 683 250 $DIALOG_PANEL || fail "no tutorial question"
xdotool mousemove 546 464 click 1     # "No": straight into the garden
# The HUD's white band over the garden, the hero in the middle of the screen.
screen_wait 10 "$shots/5_garden.xwd" 600 35 255 255 255  683 384 $GARDEN_MIDDLE || fail "no garden"
# A second in the garden first, so the recording holds a check of the resting garden before
# the hero moves.
sleep 1
# A jump on the spot, then a short walk that stops well before the step ahead: the walk's
# length then shows in the hero's position at every later check.
xdotool keydown Up; sleep 0.2; xdotool keyup Up; sleep 0.8
xdotool keydown Right; sleep 0.3; xdotool keyup Right; sleep 0.3
xdotool key p; sleep 0.5; xdotool key p; sleep 0.3
kill -TERM \$pid
wait \$pid || fail "the game did not end cleanly"
PLAY
chmod +x "$home/play.sh"
xvfb-run -a -s "-screen 0 1366x768x24" "$home/play.sh" || exit 1
cat "$home/log"
recording=$(ls "$data"/recordings/*.qmrec 2> /dev/null | head -1)
[ -n "$recording" ] || { echo "FAIL no recording in $data/recordings"; exit 1; }
[ -n "${QM_SHOW:-}" ] && cp "$recording" "$shots/"
grep -q '^end ' "$recording" || { echo "FAIL the recording has no end line"; exit 1; }
grep -q ' key down Right$' "$recording" || { echo "FAIL the walk is not in the recording"; exit 1; }

"$runner" --replay "$recording" --data "$home/replay" > "$home/replay.log" 2>&1
code=$?
cat "$home/replay.log"
[ $code = 0 ] || { echo "FAIL the replay did not match"; exit 1; }
grep -Eq '^replay: [1-9][0-9]* checks matched' "$home/replay.log" || { echo "FAIL no checks matched"; exit 1; }
for f in "$data"/Quillmoor_Save_* "$home"/replay/Quillmoor_Save_*; do
    cmp "$data/$(basename "$f")" "$home/replay/$(basename "$f")" ||
        { echo "FAIL save file $(basename "$f") differs"; exit 1; }
done
base64 -d "$data/Quillmoor_Save_1" | grep -q 'Tessbrook.Quillmoor=1' || { echo "FAIL save file 1 was not written"; exit 1; }

# The end of the walk, four frames later: the hero walks four frames more. (Moving the start
# instead shows nothing when a busy machine delivered the press and the release in one frame.)
awk '!moved && / key up Right$/ { $1 += 4; moved = 1 } { print }' "$recording" > "$home/moved.qmrec"
"$runner" --replay "$home/moved.qmrec" > "$home/moved.log" 2>&1
code=$?
cat "$home/moved.log"
[ $code = 1 ] || { echo "FAIL a moved event gave exit code $code"; exit 1; }
grep -Eq '^replay: frame [0-9]+: .+ differs' "$home/moved.log" || { echo "FAIL the mismatch names no frame"; exit 1; }
echo "ok"
