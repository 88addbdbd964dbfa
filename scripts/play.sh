#!/usr/bin/env bash
# Installs what playing needs (only what is missing), builds the game alone and starts it in a
# window. The tests and their libraries are scripts/test.sh's.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh play
exec build/quillmoor "$@"
