#!/usr/bin/env bash
# Measures the figures of the README's performance table again on this machine: builds the
# Release build in build-release/ (only what changed), runs every benchmark named BM_Table_...,
# the runner's memory over 200,000 frames, and the whole-process figures of the game under Xvfb
# where tools/perf/window_figures.sh is there; then prints the table.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh perf
build=build-release
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== building $build (Release)"
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUILLMOOR_TESTS=OFF -DQUILLMOOR_BENCH=ON &&
       cmake --build "$build" -j 8 --target quillmoor_bench quillmoor-run quillmoor; } > "$work/build.log" 2>&1; then
    cat "$work/build.log"
    exit 1
fi

echo "== benchmarks (BM_Table_), the median of ${REPETITIONS:-5} runs each"
# A shared machine's other work comes and goes: one run of a benchmark can be far off, the
# median of several is what the table gives.
"$build"/bench/quillmoor_bench --benchmark_filter=BM_Table_ --benchmark_color=false \
    --benchmark_repetitions="${REPETITIONS:-5}" --benchmark_report_aggregates_only=true |
    tee "$work/bench.txt"

echo "== runner memory"
tools/perf/runner_memory.sh "$build"/quillmoor-run | tee "$work/memory.txt"

if [ -x tools/perf/window_figures.sh ]; then
    echo "== window figures (Xvfb)"
    tools/perf/window_figures.sh "$build"/quillmoor | tee "$work/window.txt"
fi

# The table: one row per benchmark, then the whole-process figures as their scripts print them.
echo
echo "| Figure | This machine |"
echo "|---|---|"
# A benchmark's line: name, wall time and unit, CPU time and unit, iterations, counters.
awk '/^BM_Table_/ {
        if ($2 == "ERROR") { name = $1; sub(/^[^ ]* +/, ""); printf "| %s | %s |\n", name, $0; next }
        if ($1 !~ /_median$/) next
        name = $1; sub(/_median$/, "", name)
        printf "| %s | %s %s |\n", name, $2, ($3 == "us" ? "µs" : $3)
    }' "$work/bench.txt"
sed -n 's/^runner memory: \(.*\)$/| Runner memory over 200,000 frames | \1 |/p' "$work/memory.txt"
if [ -f "$work/window.txt" ]; then
    # Its lines read "what: figure".
    sed -n 's/^\([^:|]*\): \(.*\)$/| \1 | \2 |/p' "$work/window.txt"
fi
