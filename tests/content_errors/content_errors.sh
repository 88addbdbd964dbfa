#!/usr/bin/env bash
# Spoils one file of a copy of the content at a time and checks that the runner stops at
# start-up with exit code 2 and exactly one message, which names the spoiled file and the
# problem, instead of crashing or playing on.
#   content_errors.sh PATH/TO/quillmoor-run PATH/TO/content
set -u
runner=$1
content=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A fresh copy: real folders holding links to the content's files.
fresh_copy() {
    rm -rf "$work/content"
    cp -rs "$content" "$work/content"
}

# Replaces the link at $1 (relative to the copy) by a file of its own, to be spoiled.
own() {
    rm "$work/content/$1"
    cp "$content/$1" "$work/content/$1"
}

# Overwrites $3 bytes at offset $2 of the copy's file $1 with 0x5A, keeping its length.
scribble() {
    own "$1"
    head -c "$3" /dev/zero | tr '\0' 'Z' | dd of="$work/content/$1" bs=1 seek="$2" conv=notrunc status=none
}

# Keeps only the first $2 bytes of the copy's file $1.
cut_short() {
    own "$1"
    truncate -s "$2" "$work/content/$1"
}

spoil() {
    case $1 in
        "missing PNG")       rm "$work/content/sprites/apple.png" ;;
        "truncated PNG")     cut_short sprites/character.png 4000 ;;
        "missing font")      rm "$work/content/fonts/Quicksand-Bold.ttf" ;;
        "corrupt font")      scribble fonts/Comfortaa-Bold.ttf 60000 64 ;;
        "missing ogg")       rm "$work/content/sounds/land.ogg" ;;
        "corrupt ogg")       scribble sounds/eat.ogg 3000 64 ;;
        "corrupt map")       cut_short rooms/credits.tmj 5000 ;;
        "missing tileset")   own rooms/stats.tmj
                             sed -i 's|"\.\./sprites/terrain\.tsj"|"../sprites/no_such_tiles.tsj"|' "$work/content/rooms/stats.tmj" ;;
        "huge PNG")          own sprites/apple.png
                             python3 -c '
import struct, sys, zlib
def chunk(t, d): return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d))
sys.stdout.buffer.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 16384, 16384, 8, 6, 0, 0, 0)) +
                        chunk(b"IDAT", zlib.compress(b"\0" * 4096)) + chunk(b"IEND", b""))' > "$work/content/sprites/apple.png" ;;
        "missing tile image") own sprites/terrain.tsj
                             sed -i 's|"terrain\.png"|"no_such_terrain.png"|' "$work/content/sprites/terrain.tsj" ;;
    esac
}

# case | the file the message must name | the problem it must state
cases=(
    "missing PNG|sprites/apple.png|is missing"
    "truncated PNG|sprites/character.png|is cut short"
    "missing font|fonts/Quicksand-Bold.ttf|is missing"
    "corrupt font|fonts/Comfortaa-Bold.ttf|is damaged: its 'glyf' table fails its checksum"
    "missing ogg|sounds/land.ogg|is missing"
    "corrupt ogg|sounds/eat.ogg|fails its CRC check"
    "corrupt map|rooms/credits.tmj|is not valid JSON"
    "missing tileset|sprites/no_such_tiles.tsj|cannot be opened"
    "missing tile image|sprites/no_such_terrain.png|is missing"
    "huge PNG|sprites/apple.png|an image may be at most 8192 pixels"
)

# The untouched copy plays.
fresh_copy
if ! "$runner" --frames 2 --content "$work/content" > /dev/null 2> "$work/err"; then
    echo "FAIL the untouched copy does not run:"; cat "$work/err"
    exit 1
fi

for c in "${cases[@]}"; do
    IFS='|' read -r name file problem <<< "$c"
    fresh_copy
    spoil "$name"
    "$runner" --frames 2 --content "$work/content" > /dev/null 2> "$work/err"
    code=$?
    message=$(cat "$work/err")
    lines=$(wc -l < "$work/err")
    # "quillmoor-run: FILE: PROBLEM", FILE perhaps with a ".." in it
    named=${message#quillmoor-run: }
    named=$(realpath -ms "${named%%: *}")
    if [ "$code" -ne 2 ] || [ "$lines" -ne 1 ] || [ "$named" != "$work/content/$file" ] ||
        [[ "$message" != *"$problem"* ]]; then
        echo "FAIL $name: exit $code, $lines line(s), wanted one naming $file and \"$problem\":"
        echo "$message"
        failures=$((failures + 1))
    else
        echo "ok   $name: $message"
    fi
done
exit $((failures > 0))
