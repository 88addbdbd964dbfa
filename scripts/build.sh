#!/usr/bin/env bash
# Configures and builds Quillmoor into build/.
#   scripts/build.sh        everything: the game, the headless runner and the tools, the tests
#                           and the benchmarks (RelWithDebInfo with line tables, or
#                           QUILLMOOR_BUILD_TYPE)
#   scripts/build.sh play   only what playing needs: the game, in Release
# Both give every setting they differ in each time, so build/ goes back and forth between the
# two without leftovers of the other.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "play" ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUILLMOOR_TESTS=OFF -DQUILLMOOR_BENCH=OFF >/dev/null
  cmake --build build -j "$(nproc)" --target quillmoor
else
  # Line tables are all the debug information a failing test's backtrace needs, and they cost
  # half the compile time of full debug information (QUILLMOOR_BUILD_TYPE=Debug has that).
  cmake -S . -B build -DCMAKE_BUILD_TYPE="${QUILLMOOR_BUILD_TYPE:-RelWithDebInfo}" \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
        -DQUILLMOOR_TESTS=ON -DQUILLMOOR_BENCH=ON >/dev/null
  cmake --build build -j "$(nproc)"
fi
