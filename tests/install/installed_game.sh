#!/usr/bin/env bash
# Installs the build into a fresh prefix and plays from there: the installed game finds
# its content beside its binary, and holds no path of the source tree.
set -euo pipefail
build=$1 source=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" --strip > /dev/null  # debug info names sources
game="$prefix/bin/swordbow"
[ -f "$prefix/share/swordbow/build.json" ] || { echo "no content installed"; exit 1; }
if [ -n "$source" ] && grep -q -F -- "$source" "$game"; then echo "the installed game names the source tree"; exit 1; fi
for f in applications/swordbow.desktop icons/hicolor/256x256/apps/swordbow.png \
  icons/hicolor/scalable/apps/swordbow.svg; do
  [ -f "$prefix/share/$f" ] || { echo "not installed: share/$f"; exit 1; }
done
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/org.swordbow.Swordbow.metainfo.xml"
fi
"$game" --version | grep -q '^swordbow [0-9]' || { echo "no version"; exit 1; }
cd "$prefix"
out=$(printf 'frames 2\nstatus\nload 1\nframes 2\nstatus\n' |
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --data-dir "$prefix/data")
echo "$out" | grep -q '^scene = 1 ' || { echo "the installed game did not play:"; echo "$out"; exit 1; }
