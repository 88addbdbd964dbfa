#!/usr/bin/env bash
# Packs Quillmoor for players.
#   scripts/package.sh deb    dist/quillmoor_<version>_amd64.deb: a Release build installed
#                             under /usr with cmake --install (the game, its content, the desktop
#                             entry, the icons and the AppStream entry), its dependencies named
#                             from the libraries the game links (dpkg-shlibdeps), checked with
#                             lintian, which must report no error
# The build lives in build-package/. QUILLMOOR_JOBS sets the compile jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
[ "${1:-}" = "deb" ] || { echo "usage: scripts/package.sh deb" >&2; exit 2; }
scripts/deps.sh package

jobs=${QUILLMOOR_JOBS:-$(nproc)}
out=$root/build-package
# Debian keeps games in /usr/games. The program is hardened as Debian's own packages are
# (dpkg-buildflags: stack protector, fortified functions, read-only relocations bound at start),
# at the Release build's optimisation and without debug information.
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1" | tr ' ' '\n' | grep -v '^-g$\|^-O' | tr '\n' ' '; }
cmake -S . -B "$out/cmake" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    "-DCMAKE_CXX_FLAGS=$(flags CPPFLAGS) $(flags CXXFLAGS)" "-DCMAKE_C_FLAGS=$(flags CPPFLAGS) $(flags CFLAGS)" \
    "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS)" \
    -DCMAKE_INSTALL_BINDIR=games -DQUILLMOOR_TESTS=OFF -DQUILLMOOR_BENCH=OFF > /dev/null
if ! log=$(cmake --build "$out/cmake" -j "$jobs" --target quillmoor 2>&1); then
    echo "$log" >&2
    exit 1
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/cmake/CMakeCache.txt")
arch=$(dpkg --print-architecture)
name=quillmoor
stage=$out/stage
rm -rf "$stage"
DESTDIR=$stage cmake --install "$out/cmake" --strip > /dev/null
objcopy --remove-section=.comment --remove-section=.note "$stage/usr/games/quillmoor"

# Debian's documentation folder: the copyright file in Debian's machine-readable form and a
# compressed changelog, in place of the plain licence and README that cmake installs.
doc=$stage/usr/share/doc/$name
rm -f "$doc/LICENSE" "$doc/README.md"
{
    cat <<EOF
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Quillmoor
Source: https://quillmoor.example.org

Files: *
Copyright: 2019-2026 Tessbrook Games
License: Expat
EOF
    sed -n '/^Permission is hereby granted/,$p' LICENSE | sed -e 's/^$/./' -e 's/^/ /'
    for font in content/fonts/*.LICENSE.txt; do
        face=$(basename "$font" .LICENSE.txt)
        echo
        echo "Files: usr/share/quillmoor/fonts/$face.ttf"
        echo "Copyright: $(head -1 "$font" | sed -e 's/^Copyright //' -e "s/, with .*//")"
        echo "License: OFL-1.1"
    done
    echo
    echo "License: OFL-1.1"
    sed -n '/^SIL OPEN FONT LICENSE/,$p' "$(ls content/fonts/*.LICENSE.txt | head -1)" |
        sed -e 's/[[:space:]]*$//' -e 's/^$/./' -e 's/^/ /'
} > "$doc/copyright"
changes=$(mktemp)
trap 'rm -f "$changes"' EXIT
cat > "$changes" <<EOF
$name ($version) unstable; urgency=medium

  * Quillmoor $version.

 -- Tessbrook Games <games@quillmoor.example.org>  $(date -R -d @"${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}")
EOF
gzip -9n -c "$changes" > "$doc/changelog.gz"
gzip -9n "$stage/usr/share/man/man6/quillmoor.6"

# Dependencies from the libraries the game links: dpkg-shlibdeps wants a debian/control in
# the folder it runs in.
mkdir -p "$out/shlibs/debian"
printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$name" "$name" > "$out/shlibs/debian/control"
depends=$(cd "$out/shlibs" && dpkg-shlibdeps -O "$stage/usr/games/quillmoor" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "package.sh: dpkg-shlibdeps named no dependency" >&2; exit 1; }

mkdir -p "$stage/DEBIAN"
cat > "$stage/DEBIAN/control" <<EOF
Package: $name
Version: $version
Architecture: $arch
Maintainer: Tessbrook Games <games@quillmoor.example.org>
Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)
Depends: $depends
Section: games
Priority: optional
Homepage: https://quillmoor.example.org
Description: side-view platform game about a small caterpillar
 Quillmoor is a side-view platform game about a small caterpillar in a big
 garden. Eat every piece of food scattered through the garden, and the
 caterpillar spins a cocoon and comes out as a butterfly.
 .
 Walk, crawl and jump, spin a silk thread and climb it, ride ladybugs and leaf
 rafts. Four save files, a tutorial, a rainy night level and hidden bonus
 levels; in English and Spanish, with keyboard, mouse and gamepads.
EOF
# Folders 755 and files 644 (the program 755), whatever the umask of the build.
find "$stage" -type d -exec chmod 755 {} +
find "$stage/usr" -type f -exec chmod 644 {} +
chmod 755 "$stage/usr/games/quillmoor"
(cd "$stage" && find usr -type f -exec md5sum {} + | sort -k 2) > "$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/md5sums"
mkdir -p dist
deb=dist/${name}_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" > /dev/null

# lintian: no error. The warnings it still gives are printed.
# Lintian's duplicate-font-file warnings stay: the game ships the exact faces its text layout
# was made with rather than whatever version fonts-quicksand and fonts-comfortaa hold.
lint=(lintian --tag-display-limit 0)
[ "$(id -u)" -eq 0 ] && lint+=(--allow-root)
report=$("${lint[@]}" "$deb" 2>&1 || true)
[ -n "$report" ] && echo "$report"
if grep -q '^E: ' <<< "$report"; then
    echo "package.sh: lintian reports errors in $deb" >&2
    exit 1
fi
echo "package.sh: $deb ($(du -h "$deb" | cut -f1)), depends on $depends"
