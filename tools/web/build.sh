#!/usr/bin/env bash
# Builds the browser version of the game into OUT (default build-web/): index.html, the
# game's .js and .wasm, content.zip, the web app's manifest, icons and service worker.
# Installs what is missing (emscripten, chromium and what builds the libraries), builds
# the libraries from Debian's sources once into a cache outside the clone (libs.sh), then
# the game. docs/web.md tells how to serve and play it.
#   tools/web/build.sh [OUT]
# Environment: SWORDBOW_WEB_JOBS (parallel jobs), SWORDBOW_WEB_OPT (-O level, default -O2).
set -euo pipefail
if [ $# -gt 1 ] || [[ "${1:-}" == -* ]]; then
  echo "usage: $0 [OUT]   (default: build-web)" >&2
  exit 2
fi
repo=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mkdir -p "${1:-build-web}" && cd "${1:-build-web}" && pwd)
opt=${SWORDBOW_WEB_OPT:--O2}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # Debian's node does not look there itself

packages=(emscripten chromium dpkg-dev tcl cmake ninja-build pkg-config python3)
missing=()
for p in "${packages[@]}"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
command -v npm >/dev/null || missing+=(npm)  # the test's; any node install will do
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  echo "installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

prefix=$("$repo/tools/web/libs.sh")
objects=$out/objects
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:$prefix/share/pkgconfig
emcmake cmake -S "$repo" -B "$objects" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="$opt -DNDEBUG" -DBUILD_TESTING=OFF -DSWORDBOW_BENCH=OFF \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
cmake --build "$objects" -j "${SWORDBOW_WEB_JOBS:-$(nproc)}" --target swordbow content_zip

cp "$objects/swordbow.js" "$objects/swordbow.wasm" "$objects/content.zip" "$out/"
cp "$repo/tools/web/page/index.html" "$repo/tools/web/page/manifest.webmanifest" "$out/"
python3 "$repo/tools/web/icons.py" "$out"
# The worker's version is the build's own bytes: any change makes a new worker.
version=$(cat "$out"/swordbow.js "$out"/swordbow.wasm "$out"/content.zip "$out"/index.html | sha256sum | cut -c1-16)
sed "s/@VERSION@/$version/" "$repo/tools/web/page/sw.js" >"$out/sw.js"
echo "built $out (version $version)"
