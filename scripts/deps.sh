#!/usr/bin/env bash
# Installs the Debian packages Quillmoor needs, and only those that are missing.
#   scripts/deps.sh            what building and playing the game need
#   scripts/deps.sh test       also what the tests need (GoogleTest, Google Benchmark, a virtual
#                              display with X input, screenshots and a window manager that
#                              refuses fullscreen, the desktop-file and AppStream validators,
#                              clang with its sanitizer and fuzzer runtimes)
#   scripts/deps.sh content    also the tools that rebuild art, sounds and level previews
#   scripts/deps.sh perf       also what scripts/perf.sh measures with (Google Benchmark, GNU
#                              time for peak memory, a virtual display with X input for the
#                              game's window)
#   scripts/deps.sh web        also Emscripten and Chromium, for the web build and its browser
#                              test (the test mode installs them too)
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-ttf-dev
  libopenal-dev libstb-dev nlohmann-json3-dev zlib1g-dev
)
if [ "${1:-}" = "test" ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev)
  packages+=(xvfb xauth xdotool x11-apps x11-utils twm appstream desktop-file-utils clang libclang-rt-14-dev)
fi
if [ "${1:-}" = "perf" ]; then
  packages+=(libbenchmark-dev time xvfb xauth xdotool)
fi
if [ "${1:-}" = "test" ] || [ "${1:-}" = "web" ]; then
  packages+=(emscripten chromium python3-brotli)
fi
if [ "${1:-}" = "test" ] || [ "${1:-}" = "windows" ]; then
  packages+=(mingw-w64 libz-mingw-w64-dev nsis zip unzip wine wine64)
fi
if [ "${1:-}" = "test" ]; then
  packages+=(googletest)
fi
if [ "${1:-}" = "test" ] || [ "${1:-}" = "package" ]; then
  packages+=(dpkg-dev lintian)
fi
if [ "${1:-}" = "content" ]; then
  packages+=(librsvg2-bin python3-pil fluidsynth fluid-soundfont-gm vorbis-tools sox python3-numpy tiled)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y "${missing[@]}"
