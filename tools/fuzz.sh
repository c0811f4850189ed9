#!/usr/bin/env bash
# Builds the fuzz targets (clang++-14, libFuzzer with ASan + UBSan) in build-fuzz and
# runs each from its seed corpus (made from the shipped content) and what earlier runs
# found. A crash stops the run and leaves the input in build-fuzz/fuzz/crashes/.
#
# usage: tools/fuzz.sh [SECONDS_PER_TARGET [TARGET...]]   (default 60 s, all targets)
# targets: tiled_map scene level_build build_list ad_settings sprite_sidecar image replay
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(tiled_map scene level_build build_list ad_settings sprite_sidecar image replay)
build=${SWORDBOW_FUZZ_BUILD:-build-fuzz}

options=(-DCMAKE_CXX_COMPILER=clang++-14 -DSWORDBOW_FUZZ=ON -DBUILD_TESTING=OFF -DSWORDBOW_BENCH=OFF)
tools/install-deps.sh "${options[@]}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$build" --target fuzz_all
rm -rf "$build/fuzz/seeds"
python3 tools/fuzz_seeds.py "$build/fuzz/seeds" >/dev/null
mkdir -p "$build/fuzz/crashes"

for target in "${targets[@]}"; do
  corpus="$build/fuzz/corpus/$target"
  mkdir -p "$corpus"
  log="$build/fuzz/$target.log"
  status=0
  LSAN_OPTIONS="suppressions=$PWD/tests/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
  "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz/crashes/$target-" "$corpus" "$build/fuzz/seeds/$target" \
    >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  echo "fuzz $target: ${runs:-?} inputs in ${seconds} s, ${rate:-?} per second"
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    echo "fuzz $target failed; the input is in $build/fuzz/crashes/" >&2
    exit 1
  fi
done
