#!/usr/bin/env bash
# Builds the benchmarks as a Release build in build-bench/ and runs the shipped-level
# suite and the ghost race's with repeats, then prints each figure next to its baseline
# (tools/bench_table.py), then the peak memory of the headless game (tools/bench_memory.py).
# Arguments go to the benchmark (e.g. --benchmark_filter=render). Runs on any core: the
# figures are medians of repeats, not of one pinned core. Repeats of all benchmarks are
# run in a random interleaved order, so that a figure and its baseline meet the same
# spells of a busy machine rather than one taking them all.
set -euo pipefail
cd "$(dirname "$0")/.."
# GCC 12 warns falsely about array bounds and overlapping copies at -O3; they stay warnings.
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_CXX_FLAGS=-Wno-error=array-bounds -Wno-error=restrict" >/dev/null
cmake --build build-bench --target bench_shipped_levels bench_ghost_race swordbow >build-bench/build.log 2>&1 ||
  { tail -40 build-bench/build.log; exit 1; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
json=$(mktemp)
trap 'rm -f "$json"' EXIT
for suite in shipped_levels ghost_race; do
  : >"$json"
  build-bench/bench/bench_$suite --benchmark_repetitions=7 \
    --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_out="$json" \
    --benchmark_out_format=json --benchmark_min_time=0.2 "$@" >&2
  # A filter may match no row of a suite: it writes nothing.
  [ ! -s "$json" ] || python3 tools/bench_table.py <"$json"
done
echo
python3 tools/bench_memory.py build-bench/swordbow content
