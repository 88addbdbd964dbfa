#!/usr/bin/env bash
# Configures and builds Quillmoor into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
type="${QUILLMOOR_BUILD_TYPE:-RelWithDebInfo}"
cmake -S . -B build -DCMAKE_BUILD_TYPE="$type" >/dev/null
cmake --build build -j "$(nproc)"
