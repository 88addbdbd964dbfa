#!/usr/bin/env bash
# Installs what is missing and cross-compiles Quillmoor for 64-bit Windows with MinGW-w64:
#   build-windows/                          the game as a player gets it: quillmoor.exe (the
#                                           windowed game), quillmoor-run.exe and
#                                           quillmoor-check.exe (console tools), the DLLs, the
#                                           content, the licences
#   dist/Quillmoor-<version>-windows-x64.zip  that folder, to unzip and play
#   dist/Quillmoor-<version>-setup.exe      the installer (NSIS): licence, install folder,
#                                           Start-menu entry, uninstaller in Apps & features,
#                                           silent with /S
# SDL2, SDL_ttf, FreeType and OpenAL Soft are compiled from external/ once per machine into the
# user's cache folder ($XDG_CACHE_HOME or ~/.cache, under quillmoor/windows-..., or
# QUILLMOOR_WINDOWS_PORTS), as a compiler cache would; a new compiler or a changed tarball or
# port script gets a folder of its own. QUILLMOOR_JOBS sets the compile jobs (default: every
# core). The game's build tree is build-windows/cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/deps.sh windows
jobs=${QUILLMOOR_JOBS:-$(nproc)}

key=$( { x86_64-w64-mingw32-g++-posix --version | head -1; cat external/SHA256SUMS scripts/windows-ports.sh cmake/mingw-w64.cmake; } | sha256sum | cut -c1-12)
ports=${QUILLMOOR_WINDOWS_PORTS:-${XDG_CACHE_HOME:-$HOME/.cache}/quillmoor/windows-$key}
if [ ! -e "$ports/ready" ]; then
    QUILLMOOR_JOBS=$jobs scripts/windows-ports.sh "$ports"
fi

out=$root/build-windows
cmake -S . -B "$out/cmake" "-DCMAKE_TOOLCHAIN_FILE=$root/cmake/mingw-w64.cmake" \
    "-DQUILLMOOR_WINDOWS_PORTS=$ports" -DCMAKE_BUILD_TYPE=Release \
    -DQUILLMOOR_TESTS="${QUILLMOOR_WINDOWS_TESTS:-OFF}" -DQUILLMOOR_BENCH=OFF > /dev/null
targets=(quillmoor quillmoor-run quillmoor-check)
[ "${QUILLMOOR_WINDOWS_TESTS:-OFF}" = ON ] && targets+=(quillmoor_tests)
if ! log=$(cmake --build "$out/cmake" -j "$jobs" --target "${targets[@]}" 2>&1); then
    echo "$log" >&2
    exit 1
fi
# The game's folder afresh, without what an older build left there.
find "$out" -mindepth 1 -maxdepth 1 ! -name cmake -exec rm -rf {} +
cmake --install "$out/cmake" --prefix "$out" --strip > /dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/cmake/CMakeCache.txt")

mkdir -p dist
zip=$root/dist/Quillmoor-$version-windows-x64.zip
setup=$root/dist/Quillmoor-$version-setup.exe
pack=$(mktemp -d)
trap 'rm -rf "$pack"' EXIT
mkdir "$pack/Quillmoor-$version"
(cd "$out" && find . -mindepth 1 -maxdepth 1 ! -name cmake -exec cp -r {} "$pack/Quillmoor-$version/" \;)
rm -f "$zip"
(cd "$pack" && TZ=UTC zip -q -r -X -9 "$zip" "Quillmoor-$version")
makensis -V2 -INPUTCHARSET UTF8 "-DVERSION=$version" "-DGAME=$pack/Quillmoor-$version" \
    "-DOUTFILE=$setup" "$root/dist/windows/installer.nsi" > "$pack/nsis.log" ||
    { cat "$pack/nsis.log" >&2; exit 1; }
echo "windows.sh: build-windows/ ($(du -sh --exclude=cmake "$out" | cut -f1)), $(basename "$zip") ($(du -h "$zip" | cut -f1)), $(basename "$setup") ($(du -h "$setup" | cut -f1))"
