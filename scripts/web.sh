#!/usr/bin/env bash
# Installs what is missing and builds Quillmoor for the web: build-web/ holds the site and nothing
# else (index.html, quillmoor.js, quillmoor.wasm, quillmoor.data and quillmoor-more.data with the
# content, the page's font and icon), ready to copy to any static host; the CMake tree is build-web-cmake/.
#   scripts/web.sh          builds
#   scripts/web.sh serve    builds and serves the game on http://127.0.0.1:8000/
# The Emscripten cache holds Debian's prebuilt system libraries with the SDL2, SDL2_ttf, FreeType
# and HarfBuzz ports from the project's external/ tarballs (scripts/em-cache.sh), which the first
# build compiles (nothing is downloaded). It lives in the user's cache folder ($XDG_CACHE_HOME or ~/.cache, under
# quillmoor/, or QUILLMOOR_EM_CACHE), so the ports are compiled once for every clone and build of
# the machine, as a compiler cache would; removing that folder makes the next build start afresh. QUILLMOOR_WEB_OPT picks the optimisation (-O2; the browser test in
# scripts/test.sh builds with -O1, which compiles and links in less time).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/deps.sh web

em=${QUILLMOOR_EM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillmoor/emscripten-$(dpkg-query -W -f='${Version}' emscripten)}
export EM_CONFIG
EM_CONFIG=$(scripts/em-cache.sh "$em")
# Debian's emscripten ships its system libraries built; the cache starts from links to them,
# so only the ports are compiled here.
debian_cache=/usr/share/emscripten/cache
if [ ! -e "$em/cache/sysroot_install.stamp" ] && [ -d "$debian_cache/sysroot" ]; then
    cp -rs "$debian_cache/sysroot" "$em/cache/"
    cp "$debian_cache/sysroot_install.stamp" "$em/cache/"
fi

# Emscripten's JavaScript optimiser needs Debian's node-acorn, which a Node.js from outside
# Debian does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

out=$root/build-web
tree=$root/build-web-cmake
jobs=${QUILLMOOR_JOBS:-$(nproc)}
# The ports first (each compiled on every core), so that the game's compiles need no lock.
if ! log=$(EMCC_CORES=${EMCC_CORES:-$jobs} embuilder build sdl2 sdl2_ttf 2>&1); then
    echo "$log" >&2
    exit 1
fi
opt=${QUILLMOOR_WEB_OPT:--O2}
emcmake cmake -S . -B "$tree" -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_CXX_FLAGS_RELEASE=$opt -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=$opt -DNDEBUG" \
    "-DCMAKE_EXE_LINKER_FLAGS_RELEASE=$opt" \
    -DQUILLMOOR_TESTS=OFF -DQUILLMOOR_BENCH=OFF > /dev/null
cmake --build "$tree" -j "$jobs" --target quillmoor
rm -rf "$out"
mkdir -p "$out"
cp "$tree/quillmoor.html" "$out/index.html"
for f in quillmoor.js quillmoor.wasm quillmoor.data quillmoor-more.data; do
    cp "$tree/$f" "$out/$f"
done
# The page's own font and icon.
cp content/fonts/Quicksand-Bold.ttf "$out/"
cp dist/icons/48/org.example.quillmoor.png "$out/icon.png"
echo "web.sh: built $(cd "$out" && du -ch quillmoor.wasm quillmoor.js quillmoor*.data | tail -1 | cut -f1) into build-web/"

if [ "${1:-}" = "serve" ]; then
    echo "web.sh: serving Quillmoor on http://127.0.0.1:8000/ (Ctrl+C stops)"
    exec python3 "$root/tools/web/serve.py" "$out" 127.0.0.1 8000
fi
