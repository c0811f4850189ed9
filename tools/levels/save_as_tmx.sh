#!/usr/bin/env bash
# Saves every level map of a content folder in Tiled's XML formats beside its JSON
# form, with Tiled itself: levels/levelNN.tmx naming .tsx tilesets (the object templates
# stay .tj, and so do the tilesets they name). The folder is changed in place: give it a
# copy of content/.
#   tools/levels/save_as_tmx.sh COPY_OF_CONTENT
set -euo pipefail
[ $# -eq 1 ] && [ -d "$1/levels" ] || { echo "usage: $0 COPY_OF_CONTENT" >&2; exit 2; }
cd "$1/levels"
# Tiled keeps its settings under the config folder and locks them: a folder of its own
# keeps a user's settings out of it and tests that run at once from waiting on each other.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$scratch XDG_CONFIG_HOME=$scratch
for set in tiles*.tsj; do
  tiled --export-tileset tsx "$set" "${set%.tsj}.tsx" 2>/dev/null
done
for map in level*.tmj; do
  out=${map%.tmj}.tmx
  tiled --export-map tmx "$map" "$out" 2>/dev/null || { echo "tiled could not save $map as $out" >&2; exit 1; }
  # The map then names the world tilesets as .tsx.
  sed -i 's/source="\(tiles[a-z_]*\)\.tsj"/source="\1.tsx"/' "$out"
done
