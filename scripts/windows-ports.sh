#!/usr/bin/env bash
# Cross-compiles the libraries the Windows build needs from the project's external/ tarballs
# into PREFIX: SDL2 (SDL2.dll, SDL2main), FreeType (static, into SDL2_ttf.dll), SDL_ttf
# (SDL2_ttf.dll) and OpenAL Soft (OpenAL32.dll). scripts/windows.sh calls it once per machine;
# PREFIX/ready marks a finished set.
#   scripts/windows-ports.sh PREFIX
# QUILLMOOR_JOBS sets the compile jobs (default: every core).
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: scripts/windows-ports.sh PREFIX" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
external=$root/external
mkdir -p "$1"
prefix=$(cd "$1" && pwd)
jobs=${QUILLMOOR_JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -f "$prefix/ready"

# port NAME FOLDER [CMAKE OPTION ...]: checks, unpacks, builds and installs one tarball.
port() {
    local name=$1 folder=$2
    shift 2
    (cd "$external" && grep " $folder.tar.gz\$" SHA256SUMS | sha256sum --check --quiet --strict) ||
        { echo "windows-ports.sh: external/$folder.tar.gz does not match external/SHA256SUMS" >&2; exit 1; }
    tar -xzf "$external/$folder.tar.gz" -C "$work"
    local log=$work/$name.log
    echo "windows-ports.sh: $name"
    if ! { cmake -S "$work/$folder" -B "$work/$name-build" -G "Unix Makefiles" \
               "-DCMAKE_TOOLCHAIN_FILE=$root/cmake/mingw-w64.cmake" "-DQUILLMOOR_WINDOWS_PORTS=$prefix" \
               -DCMAKE_BUILD_TYPE=Release "-DCMAKE_INSTALL_PREFIX=$prefix" "$@" &&
           cmake --build "$work/$name-build" -j "$jobs" &&
           cmake --install "$work/$name-build"; } > "$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "windows-ports.sh: $name did not build" >&2
        exit 1
    fi
}

port SDL2 SDL-release-2.0.20 -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
port FreeType freetype-2.12.1 -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_ZLIB=ON
# SDL2_ttf.dll exports its own functions only (DLL_EXPORT marks them): without the mark every
# function inside it is exported, the copy of zlib in FreeType among them, and the game's zlib
# calls would land there.
port SDL_ttf SDL_ttf-38fcb695276ed794f879d5d9c5ef4e5286a5200d -DBUILD_SHARED_LIBS=ON -DCMAKE_C_FLAGS=-DDLL_EXPORT
port OpenAL openal-soft-1.21.0 -DALSOFT_EXAMPLES=OFF -DALSOFT_UTILS=OFF -DALSOFT_TESTS=OFF \
    -DALSOFT_NO_CONFIG_UTIL=ON -DALSOFT_INSTALL_CONFIG=OFF -DALSOFT_INSTALL_HRTF_DATA=OFF \
    -DALSOFT_INSTALL_AMBDEC_PRESETS=OFF
touch "$prefix/ready"
