#!/usr/bin/env bash
# The stored fullscreen setting on a window manager that refuses fullscreen (twm): the game
# must draw into the window it really has and take clicks where it draws its buttons. On a
# 1920 x 1080 screen the window stays 1366 x 768, so the main menu must look as it does at
# that size (its title banner at the top centre) and a click on "Quit" must end the game.
#   refused_fullscreen.sh PATH/TO/quillmoor
# QM_SHOW=DIR keeps the screenshots (XWD files) in DIR.
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
needs="xwininfo twm"
source "$here/../support/window_test.sh"
mkdir -p "$home/.local/share/Tessbrook/Quillmoor"
printf '[General]\nTessbrook.Quillmoor=1\nLang=0\nMouseMode=0\nFullscreen=1\n' | base64 -w0 \
    > "$home/.local/share/Tessbrook/Quillmoor/Quillmoor_Save_0"
cat > "$home/play.sh" <<PLAY
#!/usr/bin/env bash
source "$here/../support/screen.sh"
HOME="$home" twm > /dev/null 2>&1 &
wm=\$!
sleep 1
HOME="$home" "$game" > "$home/log" 2>&1 &
pid=\$!
step() { echo "step: \$*"; }
fail() { echo "FAIL \$*"; cat "$home/log"; kill -9 \$pid \$wm 2> /dev/null; exit 1; }

step "the window the window manager left"
for i in \$(seq 50); do xwininfo -name Quillmoor > "$home/win" 2> /dev/null && break; sleep 0.2; done
sleep 2  # the fullscreen request and the window manager's answer
xwininfo -name Quillmoor > "$home/win" 2> /dev/null || fail "no window"
x=\$(sed -n 's/.*Absolute upper-left X: *//p' "$home/win")
y=\$(sed -n 's/.*Absolute upper-left Y: *//p' "$home/win")
w=\$(sed -n 's/.*Width: *//p' "$home/win")
h=\$(sed -n 's/.*Height: *//p' "$home/win")
echo "window \${w}x\${h} at \$x,\$y"
[ "\$w" = 1366 ] && [ "\$h" = 768 ] || fail "twm was expected to keep the window at 1366 x 768"

step "the main menu fills that window"
xdotool mousemove \$((x + 100)) \$((y + 100))
xdotool key space
screen_wait 10 "$shots/refused_menu.xwd" \$((x + 683)) \$((y + 40)) $MENU_BANNER \
    \$((x + 470)) \$((y + 592)) $MENU_BUTTON ||
    fail "the menu is not drawn at the window's size"

step "a click on Quit lands on Quit"
xdotool mousemove \$((x + 819)) \$((y + 496)) click 1
for i in \$(seq 50); do kill -0 \$pid 2> /dev/null || break; sleep 0.1; done
kill -0 \$pid 2> /dev/null && fail "the click missed the Quit button"
wait \$pid; code=\$?
kill \$wm 2> /dev/null
cat "$home/log"
exit \$code
PLAY
chmod +x "$home/play.sh"
xvfb-run -a -s "-screen 0 1920x1080x24" "$home/play.sh"
