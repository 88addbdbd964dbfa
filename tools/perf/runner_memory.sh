#!/usr/bin/env bash
# The runner's memory over a long run: plays the main world for 20,000 and for 200,000 frames
# with a state dump every 1,000 frames (to /dev/null) and reads the peak resident memory of
# each run from GNU time. Flat means the long run needs no more than the short one, give or
# take a page or two of the allocator.
#
#   tools/perf/runner_memory.sh [RUNNER]     (default build-release/quillmoor-run, else build/)
#
# Prints one line per run and a last line "runner memory: A kB at 20k frames, B kB at 200k
# frames, C bytes a frame".
set -euo pipefail
cd "$(dirname "$0")/../.."
runner="${1:-}"
if [ -z "$runner" ]; then
    runner=build-release/quillmoor-run
    [ -x "$runner" ] || runner=build/quillmoor-run
fi
[ -x "$runner" ] || { echo "runner_memory.sh: no runner at $runner (build first)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "runner_memory.sh: needs GNU time (scripts/deps.sh perf)" >&2; exit 2; }

log=$(mktemp)
trap 'rm -f "$log"' EXIT
peak_kb() {
    /usr/bin/time -v -o "$log" "$runner" --frames "$1" --room game --dump-every 1000 > /dev/null
    sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$log"
}
short=$(peak_kb 20000)
echo "runner, 20000 frames: peak $short kB"
long=$(peak_kb 200000)
echo "runner, 200000 frames: peak $long kB"
echo "runner memory: $short kB at 20k frames, $long kB at 200k frames," \
     "$(( (long - short) * 1024 / 180000 )) bytes a frame"
