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
# The PNG's size from its header: "W H".
png_size() { od -An -N8 -j16 -tu1 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'; }
for f in applications/swordbow.desktop icons/hicolor/scalable/apps/swordbow.svg; do
  [ -f "$prefix/share/$f" ] || { echo "not installed: share/$f"; exit 1; }
done
for n in 16 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${n}x${n}/apps/swordbow.png"
  [ -f "$icon" ] || { echo "not installed: the ${n} px icon"; exit 1; }
  [ "$(png_size "$icon")" = "$n $n" ] || { echo "the ${n} px icon is $(png_size "$icon")"; exit 1; }
done
# Every screenshot the metainfo names was taken by the game into share/swordbow/screenshots.
metainfo="$prefix/share/metainfo/org.swordbow.Swordbow.metainfo.xml"
shots=$(grep -o 'screenshots/[a-z0-9-]*\.png' "$metainfo")
[ -n "$shots" ] || { echo "the metainfo names no screenshot"; exit 1; }
for shot in $shots; do
  file="$prefix/share/swordbow/$shot"
  [ -f "$file" ] || { echo "not installed: share/swordbow/$shot"; exit 1; }
  [ "$(png_size "$file")" = "1280 720" ] || { echo "$shot is $(png_size "$file")"; exit 1; }
done
[ ! -e "$prefix/share/swordbow/screenshots/.data" ] || { echo "the screenshots' store was left"; exit 1; }
for shot in $shots; do
  grep -q -F "/share/swordbow/$shot" "$build/install_manifest.txt" ||
    { echo "$shot is not in install_manifest.txt, so uninstalling leaves it"; exit 1; }
done
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/org.swordbow.Swordbow.metainfo.xml"
fi
"$game" --version | grep -q '^swordbow [0-9]' || { echo "no version"; exit 1; }
cd "$prefix"
out=$(printf 'frames 2\nstatus\nload 1\nframes 2\nstatus\n' |
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --data-dir "$prefix/data")
echo "$out" | grep -q '^scene = 1 ' || { echo "the installed game did not play:"; echo "$out"; exit 1; }
