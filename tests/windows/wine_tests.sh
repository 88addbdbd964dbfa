#!/usr/bin/env bash
# Runs the Windows build's test program under Wine (build-windows/cmake/tests/quillmoor_tests.exe,
# with the game's DLLs from build-windows/). tests/windows_tests.cmake names the test files left
# out and why. The test code names its temporary folders in plain narrow strings, so the prefix's
# user has a plain name here; the save folder under a user named with accents is a test of its
# own (SaveStoreFolder) and the game's Wine test plays under one.
#   wine_tests.sh GAME_FOLDER [GTEST OPTION ...]
set -u
game=$(cd "$1" && pwd)
shift
tests=$game/cmake/tests/quillmoor_tests.exe
[ -f "$tests" ] || { echo "FAIL no $tests (scripts/windows.sh with QUILLMOOR_WINDOWS_TESTS=ON builds it)"; exit 1; }
home=$(mktemp -d)
trap 'status=$?; rm -rf "$home"; exit $status' EXIT
WINE_USER=player
source "$(dirname "$0")/wine_prefix.sh"
# The DLLs beside the game; the tests find the content and their own files in the source tree
# through drive Z:.
WINEPATH="$(winepath -w "$game")" USER=player wine "$tests" --gtest_brief=1 "$@" 2>&1 | grep -v '^ALSA lib'
exit "${PIPESTATUS[0]}"
