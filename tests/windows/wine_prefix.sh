# A Wine prefix of its own for a test (sourced): WINEPREFIX in $home (removed with it), made
# for the user WINE_USER, by default "José Núñez", so that the game's folders there are
# C:\users\José Núñez\...
# Wine's own first-start set-up runs without the Mono and Gecko installers it would ask for.
export WINE_USER="${WINE_USER:-José Núñez}"
# Wine links the user's Desktop, Documents and the like to the Linux home folder: here, to the
# test's own.
export HOME="$home"
export WINEPREFIX="$home/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
USER="$WINE_USER" wineboot -i > "$home/wineboot.log" 2>&1 || { cat "$home/wineboot.log"; exit 1; }
wineserver -w
[ -d "$WINEPREFIX/drive_c/users/$WINE_USER" ] || { echo "FAIL Wine made no user folder for $WINE_USER"; exit 1; }
trap 'status=$?; WINEPREFIX="$WINEPREFIX" wineserver -k 2> /dev/null; rm -rf "$home"; exit $status' EXIT
