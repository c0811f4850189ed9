#!/usr/bin/env bash
# Records the winning runs of the levels named, as tests/replays/levelNN.replay:
#   tools/replays/record.sh 13-24        one world
#   tools/replays/record.sh 5 30-32 71   single levels and ranges
#   tools/replays/record.sh all          every level of the build list
# Builds the bot in build/ (BUILD_DIR=...) and runs JOBS (default 6) levels at once.
# Prints per level the winning time, the bot's deaths and tries, and the share of
# frames with an enemy inside the ground. Exits 1 when some level found no win.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD_DIR:-build}
jobs=${JOBS:-6}
if [ $# -eq 0 ]; then
    sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
fi
if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# Four build jobs at most: JOBS is for the searches, which need little memory each.
cmake --build "$build" --target replay_bot -j 4 >/dev/null

levels=()
for arg in "$@"; do
    if [ "$arg" = all ]; then
        count=$(grep -c '"scene"' content/build.json)
        arg="1-$((count - 1))"
    fi
    case "$arg" in
        *-*) first=${arg%-*} last=${arg#*-} ;;
        *) first=$arg last=$arg ;;
    esac
    if ! [[ "$first" =~ ^[0-9]+$ && "$last" =~ ^[0-9]+$ ]]; then
        echo "record.sh: \"$arg\" is not a level or a range of levels" >&2
        exit 2
    fi
    for ((level = first; level <= last; level++)); do levels+=("$level"); done
done

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
status=0
printf '%s\n' "${levels[@]}" |
    xargs -P "$jobs" -n 1 "$build/tools/replays/replay_bot" | sort -t: -k1.7n || status=1
exit $status
