#!/usr/bin/env bash
# The browser build's figures beside the desktop build's, measured in the same run:
# sizes (raw and gzip), time to the first frame, frame intervals in level 1.
#   tools/web/bench.sh [OUT [DESKTOP_BUILD]]   (default: build-web, build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(cd "${1:-build-web}" && pwd)
desktop=$(cd "${2:-build}" && pwd)
[ -f "$out/swordbow.wasm" ] && [ -x "$desktop/swordbow" ] || { echo "usage: $0 [OUT [DESKTOP_BUILD]] (built first)" >&2; exit 2; }
(cd "$here" && npm ci --no-audit --no-fund --silent)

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
trap 'kill $server' EXIT
sleep 1
web=$(node "$here/bench.js" "http://127.0.0.1:$port/")

# The desktop's window on SDL's dummy driver: one frame, then 301, from the start of the process.
data=$(mktemp -d)
seconds() { local s e; s=$(date +%s.%N); SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$desktop/swordbow" --data-dir "$data" "$@" >/dev/null 2>&1; e=$(date +%s.%N); echo "$e - $s" | bc -l; }
one=$(seconds --frames 1)
many=$(seconds --level 1 --frames 301)
rm -rf "$data"
python3 - "$web" "$one" "$many" <<'PY'
import json, sys
web = json.loads(sys.argv[1]); one = float(sys.argv[2]); many = float(sys.argv[3])
print("browser  first frame  %8.0f ms after the load starts" % web["firstFrameMs"])
print("desktop  first frame  %8.0f ms after the process starts   ratio %.2f" % (one * 1000, web["firstFrameMs"] / (one * 1000)))
print("browser  frame interval in level 1: median %.2f ms, p99 %.2f ms" % (web["medianMs"], web["p99Ms"]))
mean = (many - one) / 300 * 1000
print("desktop  frame interval in level 1: mean %.2f ms (its loop keeps the display's pace)   ratio of medians %.2f" % (mean, web["medianMs"] / mean))
PY
