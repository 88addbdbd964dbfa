#!/usr/bin/env bash
# Plays the Windows game under Wine in a window on a virtual X display, as a new Windows player
# whose user folder is C:\users\José Núñez and who unzipped the game into a folder of theirs
# (dist/Quillmoor-<version>-windows-x64.zip, so the game's own folder has accents too): the
# first start shows the intro's language question (its panel and the dimmed sky on a screenshot), a click
# on English stores the language in %APPDATA%\Tessbrook\Quillmoor\, Space reaches the main
# menu, and the mouse makes a new save file (save file 1, no tutorial, into the garden). A
# second start asks no language question and reads save file 1 (its recording lists the
# save files it read at the start).
#   wine_game.sh ZIP
# QM_SHOW=DIR keeps the screenshots (XWD files) in DIR. Prints the time from the start of
# quillmoor.exe to its first frame.
set -u
zip=$(realpath "$1")
needs="wine unzip"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/window_test.sh"
source "$here/wine_prefix.sh"
saves="$WINEPREFIX/drive_c/users/$WINE_USER/AppData/Roaming/Tessbrook/Quillmoor"
games="$WINEPREFIX/drive_c/users/$WINE_USER/Juegos"
mkdir -p "$games"
unzip -q "$zip" -d "$games" || { echo "FAIL cannot unzip $zip"; exit 1; }
game=$(ls -d "$games"/Quillmoor-*)

# The programs as Windows sees them: the game a windowed program whose resources hold its icon,
# its version and a manifest that declares it DPI-aware; the tools console programs.
pe() { x86_64-w64-mingw32-objdump -p "$game/$1"; }
broken() { echo "FAIL $*"; exit 1; }
pe quillmoor.exe | grep -q 'Subsystem.*(Windows GUI)' || broken "quillmoor.exe is not a windowed program"
for tool in quillmoor-run.exe quillmoor-check.exe; do
    pe "$tool" | grep -q 'Subsystem.*(Windows CUI)' || broken "$tool is not a console program"
done
for type in 0x000003 0x00000e 0x000010 0x000018; do  # icon, icon group, version, manifest
    pe quillmoor.exe | grep -q "^0[0-9a-f]*  *Entry: ID: $type," || broken "quillmoor.exe has no resource of type $type"
done
grep -q 'PerMonitorV2' "$game/quillmoor.exe" || broken "quillmoor.exe's manifest does not declare it DPI-aware"
strings -el "$game/quillmoor.exe" | grep -qx "$(basename "$game" | sed 's/^Quillmoor-//')" ||
    broken "quillmoor.exe's version resource does not hold the game's version"

# The unzipped folder stands alone: Wine's drive Z: (the Linux root, the source tree with it)
# goes, and the checker beside the game checks the content beside it.
rm -f "$WINEPREFIX/dosdevices/z:"
(cd "$game" && wine quillmoor-check.exe 2>&1 | tr -d '\r' > "$home/check.log")
grep -q '^[1-9][0-9]* rooms, .* 0 problems$' "$home/check.log" || { cat "$home/check.log"; broken "quillmoor-check.exe does not check the content beside it"; }
cat > "$home/play.sh" <<PLAY
#!/usr/bin/env bash
source "$here/../support/screen.sh"
export WINEPREFIX="$WINEPREFIX" WINEDEBUG=-all USER="$WINE_USER"
step() { echo "step: \$*"; }
fail() { echo "FAIL \$*"; cat "$home/log"; wineserver -k; exit 1; }
quit() {
    wine taskkill /IM quillmoor.exe > /dev/null 2>&1
    for i in \$(seq 100); do kill -0 \$pid 2> /dev/null || break; sleep 0.1; done
    kill -0 \$pid 2> /dev/null && fail "the game did not quit when Windows asked it to"
    wait \$pid || fail "the game ended with an error"
}

step "the first start: the language question"
start=\$(date +%s.%N)
QUILLMOOR_LOG_FIRST_FRAME=1 wine "$game/quillmoor.exe" > "$home/log" 2>&1 &
pid=\$!
screen_wait 60 "$shots/1_language.xwd" 683 250 \$DIALOG_PANEL  10 10 0 127 127 ||
    fail "the first start does not show the language question"
first=\$(sed -n 's/^quillmoor: first frame presented at \([0-9.]*\).*/\1/p' "$home/log")
[ -n "\$first" ] && awk -v a="\$start" -v b="\$first" 'BEGIN { printf "start-up under Wine: %.2f s to the first frame\n", b - a }'

step "a click on English"
xdotool mousemove 547 464 click 1
for i in \$(seq 50); do base64 -d "$saves/Quillmoor_Save_0" 2> /dev/null | grep -q '^Lang=0' && break; sleep 0.1; done
base64 -d "$saves/Quillmoor_Save_0" 2> /dev/null | grep -q '^Lang=0' ||
    fail "choosing English stored no language in $saves"
screen_wait 10 "$shots/2_intro.xwd" 10 10 0 255 255 || fail "the intro did not start after the choice"

step "Space: the main menu"
xdotool key space
screen_wait 10 "$shots/3_menu.xwd" 683 40 \$MENU_BANNER || fail "Space did not open the main menu"

step "a new save file with the mouse"
xdotool mousemove 546 256 click 1     # the first "Start New Save File"
screen_wait 10 "$shots/4_question.xwd" 683 250 \$DIALOG_PANEL || fail "no tutorial question"
xdotool mousemove 546 464 click 1     # "No": straight into the garden
screen_wait 15 "$shots/5_garden.xwd" 600 35 255 255 255  900 35 255 255 255 || fail "no garden (its HUD band)"
for i in \$(seq 50); do [ -f "$saves/Quillmoor_Save_1" ] && break; sleep 0.1; done
base64 -d "$saves/Quillmoor_Save_1" 2> /dev/null | grep -q 'Tessbrook.Quillmoor=1' ||
    fail "the new save file is not in $saves"
ls "$saves"/*.tmp > /dev/null 2>&1 && fail "a temporary file is left in $saves"
quit

step "the second start finds the save file"
wine "$game/quillmoor.exe" --record - > "$home/log" 2>&1 &
pid=\$!
screen_wait 60 "$shots/6_intro_again.xwd" 10 10 0 255 255 ||
    fail "the second start does not go straight into the intro"
xdotool key space
screen_wait 10 "$shots/7_menu_again.xwd" 683 40 \$MENU_BANNER || fail "Space did not open the main menu"
quit
recording=\$(ls "$saves"/recordings/*.qmrec 2> /dev/null | head -1)
[ -n "\$recording" ] || fail "the second start wrote no recording into $saves/recordings"
grep -q '^save 1 ' "\$recording" || fail "the second start did not read save file 1"
echo "ok   the Windows game under Wine: intro, language, main menu, a new save file, found again"
PLAY
chmod +x "$home/play.sh"
xvfb-run -a -s "-screen 0 1366x768x24" "$home/play.sh"
