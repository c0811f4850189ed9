#!/usr/bin/env bash
# The browser build's figures beside the desktop build's, measured in the same run:
# sizes (raw and gzip), time to the first frame, frame intervals in level 1 (median and
# 99th percentile), each timed figure the median of several repeats with their range.
#   tools/web/bench.sh [OUT [DESKTOP_BUILD]]   (default: build-web, build)
# Environment: SWORDBOW_BENCH_REPEATS (default 5).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(cd "${1:-build-web}" && pwd)
desktop=$(cd "${2:-build}" && pwd)
[ -f "$out/swordbow.wasm" ] && [ -x "$desktop/swordbow" ] || { echo "usage: $0 [OUT [DESKTOP_BUILD]] (built first)" >&2; exit 2; }
(cd "$here" && npm ci --no-audit --no-fund --silent)
repeats=${SWORDBOW_BENCH_REPEATS:-5}

size() { printf '%8.2f MB raw %8.2f MB gzip' "$(echo "$(stat -c%s "$1") / 1000000" | bc -l)" \
  "$(echo "$(gzip -9c "$1" | wc -c) / 1000000" | bc -l)"; }
echo "browser  wasm+js      $(cat "$out/swordbow.wasm" "$out/swordbow.js" > /tmp/swordbow-web-code.$$ && size /tmp/swordbow-web-code.$$)"
rm -f /tmp/swordbow-web-code.$$
echo "desktop  executable   $(size "$desktop/swordbow")"
echo "browser  content.zip  $(size "$out/content.zip")"
echo "desktop  content.zip  $(size "$desktop/content.zip")"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out" >/dev/null 2>&1 &
server=$!
work=$(mktemp -d)
trap 'kill $server; rm -rf "$work"' EXIT
sleep 1
node "$here/bench.js" "http://127.0.0.1:$port/" "$repeats" >"$work/browser.json"

# The desktop's window on SDL's dummy driver, its loop paced as in play: the time from
# the start of the process to the end of its first frame, and the moments it presents
# 301 frames of level 1 (present_times.c, preloaded), as often as the browser's.
cc -O2 -shared -fPIC -o "$work/present_times.so" "$here/present_times.c" -ldl
desktop_run() {  # desktop_run OUTPUT_FILE [game options]
  local file=$1 data
  shift
  data=$(mktemp -d -p "$work")
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SWORDBOW_PRESENT_TIMES="$file" \
    LD_PRELOAD="$work/present_times.so" "$desktop/swordbow" --data-dir "$data" "$@" >/dev/null 2>&1
}
for i in $(seq "$repeats"); do
  s=$(date +%s.%N)
  desktop_run /dev/null --frames 1
  echo "$(date +%s.%N) - $s" | bc -l >>"$work/desktop-first.txt"
  desktop_run "$work/desktop-presents-$i.txt" --level 1 --frames 301
done
python3 "$here/bench_figures.py" "$work" "$repeats"
