#!/usr/bin/env bash
# Installs what is missing, builds Quillmoor and runs every test. Then builds the tests once more
# with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/) and runs them all again, and
# runs each fuzz target for a short while on a copy of its seeds (build-fuzz/). Between the two:
# the Debian package is installed and played, the Windows build (build-windows/) is tested
# under Wine, and the web build (build-web/) is played in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
# No include under src/ points up a layer (a tenth of a second).
python3 tools/check_layers.py
scripts/build.sh
# The tests that play the real window on a virtual display (label "window") run one at a time and
# get a second try: they drive the game with real X input on wall-clock time, and a machine busy
# with the other tests can hold a first frame past a test's patience. A fault shows twice.
ctest --test-dir build --output-on-failure -j "$(nproc)" -LE window
ctest --test-dir build --output-on-failure -L window --repeat until-pass:2

# ---- the Debian package: built, checked with lintian, installed, played, removed ---------------
version=$(sed -n 's/^project(quillmoor VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
scripts/package.sh deb
tests/package/deb_test.sh "dist/quillmoor_${version}_$(dpkg --print-architecture).deb"

# ---- the Windows build under Wine ---------------------------------------------------------------
# The test program (tests/windows_tests.cmake names what it leaves out), the game unzipped and
# played for a user with accents in their name, the installer installed, started and removed.
QUILLMOOR_WINDOWS_TESTS=ON scripts/windows.sh
tests/windows/wine_tests.sh build-windows
tests/windows/wine_game.sh "dist/Quillmoor-$version-windows-x64.zip"
tests/windows/wine_installer.sh "dist/Quillmoor-$version-setup.exe"

# ---- the web build in a real browser ---------------------------------------------------------
# The site and its server, failed downloads with Retry, the intro, the language question, the
# main menu, two tabs with one save kept, the garden, a save kept across a reload, saves refused
# and a phone upright (about 10 s). Built at -O1, which compiles and links in less time than the
# -O2 of scripts/web.sh.
QUILLMOOR_WEB_OPT=-O1 scripts/web.sh
python3 tests/web/browser_test.py build-web

# ---- the tests with AddressSanitizer and UndefinedBehaviorSanitizer -------------------------
# Only what the tests run: the test program, the game and the runner (for the window, install
# and content tests); clang at -O1 with line tables is the cheapest build that still reports
# every finding with its source line.
checked=(-DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=-O1 -gline-tables-only -Wno-unknown-warning-option"
         -DQUILLMOOR_BENCH=OFF)
CC=clang CXX=clang++ cmake -S . -B build-asan "${checked[@]}" -DQUILLMOOR_SANITIZE=ON > /dev/null
# fuzz_replay (a recording played again) needs the whole game: it is built here, in this tree.
cmake --build build-asan -j "$(nproc)" --target quillmoor_tests quillmoor quillmoor-run fuzz_replay
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The tests that open a real window load the system's display and sound drivers, whose memory
# at exit is not the game's to free: they (label "window") run without the leak check, every
# other one with it.
ctest --test-dir build-asan --output-on-failure -j "$(nproc)" -LE window
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure -L window --repeat until-pass:2

# ---- fuzzing: 30 seconds per target, all at once ---------------------------------------------
CC=clang CXX=clang++ cmake -S . -B build-fuzz "${checked[@]}" -DQUILLMOOR_TESTS=OFF -DQUILLMOOR_FUZZ=ON > /dev/null
cmake --build build-fuzz -j "$(nproc)" --target fuzz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pids=()
targets=()
bins=()
for seeds in fuzz/corpus/*/; do
    name=$(basename "$seeds")
    mkdir -p "$work/$name/corpus" "$work/$name/found"
    cp "$seeds"* "$work/$name/corpus/"
    bin=build-fuzz/fuzz/fuzz_$name len=16384
    # The replay's target is in the checked tree; a real recording's first check is longer.
    [ -x "$bin" ] || bin=build-asan/fuzz/fuzz_$name len=65536
    # The corpus copy grows in the temporary folder; the repository's seeds stay as they are.
    "$bin" -max_total_time=30 -timeout=10 -max_len=$len -print_final_stats=1 \
        -artifact_prefix="$work/$name/found/" "$work/$name/corpus" > "$work/$name/log" 2>&1 &
    pids+=($!)
    targets+=("$name")
    bins+=("$bin")
done
failed=0
for i in "${!pids[@]}"; do
    name=${targets[$i]}
    if wait "${pids[$i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name/log")
        echo "fuzz_$name: ${runs:-?} inputs in 30 s, nothing found"
    else
        failed=1
        echo "fuzz_$name FOUND A FAULT:"
        tail -n 60 "$work/$name/log"
        mkdir -p build-fuzz/found
        cp "$work/$name/found/"* build-fuzz/found/ 2>/dev/null || true
        echo "(the input is in build-fuzz/found/; rerun it with ${bins[$i]} FILE)"
    fi
done
exit "$failed"
