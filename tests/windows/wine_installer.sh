#!/usr/bin/env bash
# The Windows installer under Wine, as a player runs it: a silent install (/S) into
# C:\Program Files\Quillmoor with its Start-menu entry and its Apps & features entry; the
# installed game starts (the language question on a virtual display) and writes its settings
# into %APPDATA%\Tessbrook\Quillmoor\; the uninstaller (silent too, as Apps & features would
# start it) removes the game, the entry and the Start-menu link, and leaves the save files.
#   wine_installer.sh SETUP.EXE
set -u
# All of it on one virtual display: Wine's desktop process, started by the first Wine program
# of the prefix, keeps the display it found.
if [ -z "${QM_WINE_DISPLAY:-}" ] && command -v xvfb-run > /dev/null; then
    QM_WINE_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1366x768x24" "$0" "$@"
fi
setup=$(realpath "$1")
needs="wine"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/window_test.sh"
source "$here/wine_prefix.sh"
export USER="$WINE_USER"
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillmoor'
folder="$WINEPREFIX/drive_c/Program Files/Quillmoor"
link="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quillmoor.lnk"
saves="$WINEPREFIX/drive_c/users/$WINE_USER/AppData/Roaming/Tessbrook/Quillmoor"

wine "$setup" /S > "$home/setup.log" 2>&1 || fail "the installer failed: $(cat "$home/setup.log")"
wineserver -w
for f in quillmoor.exe quillmoor-run.exe quillmoor-check.exe SDL2.dll OpenAL32.dll uninstall.exe \
         LICENSE.txt content/rooms/game.tmj content/fonts/fonts.json licences/OpenAL-Soft-COPYING.txt; do
    [ -f "$folder/$f" ] || fail "the installer did not install $f"
done
[ -f "$link" ] || fail "no Start-menu entry"
wine reg query "$key" /v DisplayName 2> /dev/null | grep -q Quillmoor || fail "no entry in Apps & features"
wine reg query "$key" /v UninstallString 2> /dev/null | grep -qi 'uninstall.exe' || fail "the entry names no uninstaller"

wine "C:\\Program Files\\Quillmoor\\quillmoor.exe" > "$home/game.log" 2>&1 &
pid=$!
if screen_wait 60 "$shots/installed.xwd" 683 250 $DIALOG_PANEL  10 10 0 127 127; then
    xdotool mousemove 547 464 click 1
    for i in $(seq 50); do [ -f "$saves/Quillmoor_Save_0" ] && break; sleep 0.1; done
else
    cat "$home/game.log"
    fail "the installed game shows no language question"
fi
wine taskkill /IM quillmoor.exe > /dev/null 2>&1
wait $pid
[ -f "$saves/Quillmoor_Save_0" ] || fail "the installed game wrote no settings into $saves"

wine "C:\\Program Files\\Quillmoor\\uninstall.exe" /S > "$home/uninstall.log" 2>&1 || fail "the uninstaller failed"
wineserver -w  # the uninstaller runs on from a copy of itself
[ -e "$folder" ] && fail "the uninstaller left $(cd "$folder" && find . | head -5 | tr '\n' ' ')"
[ -e "$link" ] && fail "the uninstaller left the Start-menu entry"
wine reg query "$key" > /dev/null 2>&1 && fail "the uninstaller left the Apps & features entry"
[ -f "$saves/Quillmoor_Save_0" ] || fail "the uninstaller removed the save files"
[ "$failures" -eq 0 ] && echo "ok   $(basename "$setup"): silent install, Start menu, Apps & features, the game starts, uninstalled, saves kept"
exit $((failures > 0))
