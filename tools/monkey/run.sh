#!/usr/bin/env bash
# The monkey for longer, under AddressSanitizer and UndefinedBehaviorSanitizer:
#   tools/monkey/run.sh [EVENTS [FIRST_SEED-LAST_SEED]]
#   tools/monkey/run.sh 500000 1-12     twelve seeds, half a million events each
# Defaults: 200000 events, seeds 1-6. Builds build-asan/ (BUILD_DIR=...), runs JOBS
# seeds at once (default 6), keeps each seed's events as a console script under
# monkey-runs/ (OUT=...), and exits 1 when some seed found something.
set -euo pipefail
cd "$(dirname "$0")/../.."
events=${1:-200000}
seeds=${2:-1-6}
build=${BUILD_DIR:-build-asan}
out=${OUT:-monkey-runs}
jobs=${JOBS:-6}
if ! [[ "$events" =~ ^[0-9]+$ && "$seeds" =~ ^[0-9]+(-[0-9]+)?$ ]]; then
    sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
fi
first=${seeds%-*} last=${seeds#*-}
if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSWORDBOW_SANITIZE=address \
        -DSWORDBOW_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target monkey -j "$jobs" >/dev/null
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
status=0
seq "$first" "$last" | xargs -P "$jobs" -I{} sh -c \
    "'$build/tools/monkey/monkey' --seed {} --events $events --script-out '$out/seed{}.script' \
     2> '$out/seed{}.err' || { echo \"seed {}: FOUND something, see $out/seed{}.err\"; exit 1; }" ||
    status=1
exit $status
