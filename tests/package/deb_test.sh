#!/usr/bin/env bash
# Installs the Debian package as a player would (apt-get install ./quillmoor_..._amd64.deb),
# plays the installed game to the main menu in a window on a virtual display (the window smoke
# test, run on /usr/games/quillmoor), then removes the package and checks that nothing of the
# game is left in /usr.
#   deb_test.sh dist/quillmoor_VERSION_ARCH.deb
# Needs root or sudo; apt waits for a lock another install holds.
set -u
deb=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
apt=($sudo env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300)
installed=""
log=$(mktemp)
remove() { "${apt[@]}" remove --purge quillmoor > /dev/null; }
trap '[ -n "$installed" ] && remove; rm -f "$log"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

if dpkg-query -W -f='${Status}' quillmoor 2>/dev/null | grep -q "install ok installed"; then
    echo "FAIL quillmoor is installed already; this test installs and removes it"
    exit 1
fi
"${apt[@]}" install "$deb" > "$log" 2>&1 ||
    { cat "$log"; echo "FAIL apt-get install $deb"; exit 1; }
installed=1
[ -x /usr/games/quillmoor ] || fail "the package does not install /usr/games/quillmoor"
for f in /usr/share/quillmoor/rooms/game.tmj /usr/share/applications/org.example.quillmoor.desktop \
         /usr/share/metainfo/org.example.quillmoor.metainfo.xml \
         /usr/share/icons/hicolor/256x256/apps/org.example.quillmoor.png \
         /usr/share/doc/quillmoor/copyright /usr/share/man/man6/quillmoor.6.gz; do
    [ -f "$f" ] || fail "the package does not install $f"
done
"$here/../window/window_smoke.sh" /usr/games/quillmoor > "$log" 2>&1 ||
    { cat "$log"; fail "the installed game does not reach the main menu"; }

remove || fail "apt-get remove quillmoor"
installed=""
[ -e /usr/games/quillmoor ] && fail "/usr/games/quillmoor is left after the removal"
[ -e /usr/share/quillmoor ] && fail "/usr/share/quillmoor is left after the removal"
[ "$failures" -eq 0 ] && echo "ok   $(basename "$deb"): installed, played to the main menu, removed"
exit $((failures > 0))
