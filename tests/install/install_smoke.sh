#!/usr/bin/env bash
# Installs the game into a temporary prefix and checks the installed game: the layout, the
# desktop entry and the AppStream entry (with their validators), and a run of the installed
# program from / on a virtual display, which must show the intro, read the installed content
# (never the source tree's), write its settings into the per-user data folder and quit on
# SIGTERM.
#   install_smoke.sh BUILD_DIR APP_ID VERSION SOURCE_CONTENT_DIR
# QM_SHOW=1 also prints the game's open files, its log and the installed tree.
set -u
build=$1 id=$2 version=$3 source_content=$4
here=$(cd "$(dirname "$0")" && pwd)
for tool in xvfb-run xwd desktop-file-validate appstreamcli; do
    if ! command -v "$tool" > /dev/null; then
        echo "$tool is missing (scripts/deps.sh installs it); skipping"
        exit 77
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

if ! cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1; then
    cat "$work/install.log"
    echo "FAIL cmake --install"
    exit 1
fi

# ---- layout ---------------------------------------------------------------------------
share=$prefix/share
content=$share/quillmoor
[ -x "$prefix/bin/quillmoor" ] || fail "no bin/quillmoor"
[ -e "$prefix/bin/quillmoor-run" ] && fail "the runner is installed"
for f in sprites/manifest.json sprites/icon.png sprites/terrain.tsj sprites/objects.tsj \
         rooms/game.tmj paths/ladybug.json backgrounds/hills_day.png fonts/fonts.json \
         fonts/Quicksand-Bold.ttf fonts/Quicksand-Bold.LICENSE.txt sounds/music.ogg; do
    [ -f "$content/$f" ] || fail "no share/quillmoor/$f"
done
sources=$(find "$content" -name src -o -name src_terrain -o -name '*.svg' -o -name '*.py' -o -name terrain.json)
[ -n "$sources" ] && fail "art or sound sources installed: $sources"
# A PNG's width and height are the big-endian words at bytes 16 and 20.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'; }
for size in 48 128 256; do
    icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
    if [ ! -f "$icon" ]; then fail "no ${size}x${size} icon"; continue; fi
    [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $(png_size "$icon")"
done
grep -q '<svg' "$share/icons/hicolor/scalable/apps/$id.svg" 2>/dev/null || fail "no scalable icon"

# ---- desktop entry and AppStream entry ---------------------------------------------------
desktop=$share/applications/$id.desktop
metainfo=$share/metainfo/$id.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
grep -qx 'Categories=Game;.*' "$desktop" || fail "the desktop entry is not in Categories=Game;"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry names another icon"
appstreamcli validate --no-net --pedantic "$metainfo" > "$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "appstreamcli validate $metainfo"; }
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "the newest release in the metainfo is $newest, the game is $version"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metainfo launches another desktop entry"

# ---- the installed game, started from / --------------------------------------------------
home=$work/home
mkdir -p "$home"
cat > "$work/play.sh" <<PLAY
#!/usr/bin/env bash
source "$here/../support/screen.sh"
cd /
env -u XDG_DATA_HOME HOME="$home" "$prefix/bin/quillmoor" > "$work/game.log" 2>&1 &
pid=\$!
save="$home/.local/share/Tessbrook/Quillmoor/Quillmoor_Save_0"
for i in \$(seq 100); do [ -f "\$save" ] && break; kill -0 \$pid 2>/dev/null || break; sleep 0.1; done
if ! kill -0 \$pid 2>/dev/null; then echo "the installed game stopped by itself"; cat "$work/game.log"; exit 1; fi
[ -f "\$save" ] || { echo "the installed game wrote no settings file"; kill -9 \$pid; exit 1; }
# The intro of a first start: the language question's panel in the middle of the 1366 x 768
# screen, the intro's sky dimmed behind it.
screen_wait 20 "$work/intro.xwd" 683 250 51 102 74  10 10 0 127 127 ||
    { echo "the installed game does not show the intro"; kill -9 \$pid; exit 1; }
# The fonts stay open while the game runs: they show which content it reads.
ls -l /proc/\$pid/fd > "$work/fds" 2>&1
kill -TERM \$pid
for i in \$(seq 50); do kill -0 \$pid 2>/dev/null || break; sleep 0.1; done
if kill -0 \$pid 2>/dev/null; then echo "the installed game did not quit"; kill -9 \$pid; exit 1; fi
wait \$pid
PLAY
chmod +x "$work/play.sh"
if ! xvfb-run -a -s "-screen 0 1366x768x24" "$work/play.sh"; then
    fail "the installed game did not run and quit cleanly"
    cat "$work/game.log"
fi
grep -q " -> $content/fonts/.*\.ttf" "$work/fds" || { cat "$work/fds"; fail "the installed game does not read the installed fonts"; }
grep -q " -> $(cd "$source_content" && pwd)/" "$work/fds" && fail "the installed game reads the source tree's content"

[ -n "${QM_SHOW:-}" ] && { cat "$work/fds" "$work/game.log"; find "$prefix" | sort; }
[ "$failures" -eq 0 ] && echo "ok   installed into $prefix: layout, entries, and a run from /"
exit $((failures > 0))
