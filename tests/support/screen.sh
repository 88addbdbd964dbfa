# Looking at the real screen of a virtual X display, for the window tests (sourced by them).
#   screen_shot FILE            the whole screen as an XWD file (xwd, from x11-apps)
#   screen_pixel FILE X Y       prints "R G B" of one pixel of such a file
#   screen_near FILE X Y R G B  true when that pixel is within 8 of R, G and B
#   screen_wait SECONDS FILE X Y R G B [X Y R G B ...]
#                               shoots the screen into FILE until every pixel is near its
#                               colour; false (saying what it saw) when the time runs out
# Only the 24-bit true-colour screens that Xvfb makes are read, with 3 or 4 bytes a pixel.

# Colours the window tests look for, in one place for when the art changes: the main menu's
# title banner at (683, 40) and the wood of its "Bonus Levels" button at (470, 592), the
# message dialog's panel at (683, 250), the garden's ground at the middle of the screen when
# the hero has just arrived.
MENU_BANNER="47 117 51"
MENU_BUTTON="140 90 50"
DIALOG_PANEL="51 102 74"
GARDEN_MIDDLE="92 158 52"

screen_shot() { xwd -root -silent > "$1"; }

# The header is a row of big-endian 32-bit words: its size, then at word 7 the byte order
# of the pixels, at 11 the bits per pixel, at 12 the bytes per line, at 19 the number of
# colour-map entries that follow the header (12 bytes each) before the pixels.
screen_pixel() {
    local file=$1 x=$2 y=$3
    local -a h
    read -r -a h <<< "$(od -An -tu4 --endian=big -N100 -v "$file" | tr -s ' \n' '  ')"
    local size=${h[0]} order=${h[7]} bpp=${h[11]} line=${h[12]} ncolors=${h[19]}
    if [ "$bpp" != 32 ] && [ "$bpp" != 24 ]; then echo "screen_pixel: $bpp bits per pixel" >&2; return 1; fi
    local step=$((bpp / 8))
    local at=$((size + ncolors * 12 + y * line + x * step))
    local -a b
    read -r -a b <<< "$(od -An -tu1 -j "$at" -N"$step" -v "$file")"
    if [ "$order" = 0 ]; then echo "${b[2]} ${b[1]} ${b[0]}"
    elif [ "$step" = 3 ]; then echo "${b[0]} ${b[1]} ${b[2]}"
    else echo "${b[1]} ${b[2]} ${b[3]}"; fi
}

screen_near() {
    local file=$1 x=$2 y=$3
    local -a want=("$4" "$5" "$6") got
    read -r -a got <<< "$(screen_pixel "$file" "$x" "$y")" || return 1
    local i d
    for i in 0 1 2; do
        d=$((got[i] - want[i]))
        [ "${d#-}" -le 8 ] || { echo "pixel ($x, $y) is ${got[*]}, not ${want[*]}" >&2; return 1; }
    done
}

screen_wait() {
    local seconds=$1 file=$2
    shift 2
    local tries=$((seconds * 5)) i
    for ((i = 0; i < tries; i++)); do
        screen_shot "$file"
        if screen_all "$file" "$@" 2> /dev/null; then return 0; fi
        sleep 0.2
    done
    screen_all "$file" "$@"
    return 1
}

screen_all() {
    local file=$1
    shift
    while [ $# -ge 5 ]; do
        screen_near "$file" "$1" "$2" "$3" "$4" "$5" || return 1
        shift 5
    done
}
