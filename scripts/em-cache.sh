#!/usr/bin/env bash
# Makes (or brings up to date) a writable Emscripten cache in DIR whose SDL2, SDL2_ttf, FreeType
# and HarfBuzz ports are unpacked from the project's external/ tarballs, so that a web build
# never goes to the network, and prints the config file to pass as EM_CONFIG.
#   scripts/em-cache.sh DIR
# Emscripten skips fetching a port whose folder holds the address it would fetch from in
# .emscripten_url; each port below is unpacked with that address beside it. The tarballs are
# checked against external/SHA256SUMS first.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: scripts/em-cache.sh DIR" >&2; exit 2; }
external=$(cd "$(dirname "$0")/../external" && pwd)
mkdir -p "$1"
dir=$(cd "$1" && pwd)
debian_config=/usr/share/emscripten/.emscripten
[ -f "$debian_config" ] || { echo "em-cache.sh: Emscripten is missing (scripts/deps.sh web)" >&2; exit 1; }

# The port, the tarball's folder in external/ and the address of Emscripten's 3.1.6 port scripts.
ports_table='
sdl2      SDL-release-2.0.20                               https://github.com/libsdl-org/SDL/archive/release-2.0.20.zip
sdl2_ttf  SDL_ttf-38fcb695276ed794f879d5d9c5ef4e5286a5200d https://github.com/libsdl-org/SDL_ttf/archive/38fcb695276ed794f879d5d9c5ef4e5286a5200d.zip
freetype  FreeType-version_1                               https://github.com/emscripten-ports/FreeType/archive/version_1.zip
harfbuzz  harfbuzz-3.2.0                                   https://storage.googleapis.com/webassembly/emscripten-ports/harfbuzz-3.2.0.tar.gz
'

# Debian's config with the cache moved here and unfrozen (Debian's own is read-only).
config=$dir/em.cfg
{
    grep -v '^FROZEN_CACHE' "$debian_config"
    echo "FROZEN_CACHE = False"
    echo "CACHE = '$dir/cache'"
} > "$config.new"
if ! cmp -s "$config.new" "$config"; then
    mv "$config.new" "$config"
    # Emscripten empties its whole cache the first time it sees a changed config (it keeps a
    # checksum of it): let that happen now, before the ports are put in place, and not in the
    # middle of the build that follows.
    EM_CONFIG=$config emcc --check > /dev/null 2>&1 || true
else
    rm -f "$config.new"
fi

mkdir -p "$dir/cache/ports"
while read -r port folder url; do
    [ -n "$port" ] || continue
    target=$dir/cache/ports/$port
    [ "$(cat "$target/.emscripten_url" 2>/dev/null)" = "$url" ] && continue
    (cd "$external" && grep " $folder.tar.gz\$" SHA256SUMS | sha256sum --check --quiet --strict) ||
        { echo "em-cache.sh: external/$folder.tar.gz does not match external/SHA256SUMS" >&2; exit 1; }
    rm -rf "$target"
    mkdir -p "$target"
    tar -xzf "$external/$folder.tar.gz" -C "$target"
    echo "$url" > "$target/.emscripten_url"
done <<< "$ports_table"
echo "$config"
