#!/usr/bin/env bash
# Plays the real game in a window on a virtual X display with real X input, as a new player
# does: the first start asks for the language, a click on "English" stores it and starts the
# intro, Space skips to the main menu; then the game must quit cleanly when the window system
# asks it to. Each step is checked on a screenshot of the display.
#   window_smoke.sh PATH/TO/quillmoor
# QM_SHOW=DIR keeps the screenshots (XWD files) in DIR.
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/window_test.sh"
cat > "$home/play.sh" <<PLAY
#!/usr/bin/env bash
source "$here/../support/screen.sh"
save="$home/.local/share/Tessbrook/Quillmoor/Quillmoor_Save_0"
HOME="$home" "$game" > "$home/log" 2>&1 &
pid=\$!
step() { echo "step: \$*"; }
fail() { echo "FAIL \$*"; cat "$home/log"; kill -9 \$pid 2> /dev/null; exit 1; }

# The screen is 1366 x 768, so the game shows the intro at a scale of 1 (its dialog panel in
# the middle, the sky dimmed behind it) and the menu's title banner at the top.
step "the language question"
screen_wait 20 "$shots/1_language.xwd" 683 250 $DIALOG_PANEL  10 10 0 127 127 ||
    fail "the first start does not ask for the language"
kill -0 \$pid 2> /dev/null || fail "the game stopped by itself"

step "a click on English"
xdotool mousemove 547 464 click 1
for i in \$(seq 50); do base64 -d "\$save" 2> /dev/null | grep -qx 'Lang=0' && break; sleep 0.1; done
base64 -d "\$save" | grep -qx 'Lang=0' || fail "choosing English did not store the language"
screen_wait 10 "$shots/2_intro.xwd" 10 10 0 255 255 || fail "the intro did not start after the choice"

step "Space skips the intro"
xdotool key space
screen_wait 10 "$shots/3_menu.xwd" 683 40 $MENU_BANNER || fail "Space did not open the main menu"

step "the window system asks the game to quit"
kill -TERM \$pid
for i in \$(seq 50); do kill -0 \$pid 2> /dev/null || break; sleep 0.1; done
kill -0 \$pid 2> /dev/null && fail "the game did not quit"
wait \$pid; code=\$?
cat "$home/log"
exit \$code
PLAY
chmod +x "$home/play.sh"
xvfb-run -a -s "-screen 0 1366x768x24" "$home/play.sh"
