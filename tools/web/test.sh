#!/usr/bin/env bash
# Plays the browser build in Debian's Chromium (headless), served by a plain static server
# on 127.0.0.1: the steps are in tools/web/test.js.
#   tools/web/test.sh [OUT [SHOTS]]   (default: build-web, OUT/shots)
set -euo pipefail
if [ $# -gt 2 ] || [[ "${1:-}" == -* ]]; then
  echo "usage: $0 [OUT [SHOTS]]   (default: build-web, OUT/shots)" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
out=$(cd "${1:-build-web}" && pwd)
shots=${2:-$out/shots}
[ -f "$out/index.html" ] || { echo "test.sh: $out holds no build; run tools/web/build.sh first" >&2; exit 1; }
(cd "$here" && npm ci --no-audit --no-fund --silent)
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out" >/dev/null 2>&1 &
server=$!
trap 'kill $server' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done
node "$here/test.js" "http://127.0.0.1:$port/" "$shots"
