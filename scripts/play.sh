#!/usr/bin/env bash
# Installs what is missing, builds Quillmoor and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
exec build/quillmoor "$@"
