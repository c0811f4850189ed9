#!/usr/bin/env bash
# Builds the benchmarks as a Release build in build-bench/ and runs the shipped-level
# suite and the ghost race's with repeats, then prints each figure next to its baseline
# (tools/bench_table.py), then the peak memory of the headless game (tools/bench_memory.py),
# then the game in a GL window beside a bare SDL window (tools/bench_window.py; under
# xvfb-run without a display).
# Arguments go to the benchmark (e.g. --benchmark_filter=render). Runs on any core: the
# figures are medians of repeats, not of one pinned core. Repeats of all benchmarks are
# run in a random interleaved order, so that a figure and its baseline meet the same
# spells of a busy machine rather than one taking them all.
set -euo pipefail
cd "$(dirname "$0")/.."
# GCC 12 warns falsely about array bounds and overlapping copies at -O3; they stay warnings.
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_CXX_FLAGS=-Wno-error=array-bounds -Wno-error=restrict" >/dev/null
cmake --build build-bench -j4 --target bench_shipped_levels bench_ghost_race bench_bare_window \
  swordbow >build-bench/build.log 2>&1 ||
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
echo
window_rows=(python3 tools/bench_window.py build-bench/swordbow build-bench/bench/bench_bare_window
  content)
if [ -n "${DISPLAY:-}" ]; then
  env -u SDL_VIDEODRIVER "${window_rows[@]}"
elif command -v xvfb-run >/dev/null; then
  env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1920x1080x24" "${window_rows[@]}"
else
  echo "no display and no xvfb-run: the rows in a GL window are left out"
fi
