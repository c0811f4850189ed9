#!/usr/bin/env bash
# On a bare X server (xvfb-run, no window manager): the first window fills a screen of
# its size with no black frame left for a frame nobody draws; F11 makes the window
# itself cover the screen, so the layout that follows its size shows whole, and F11
# gives back the windowed size and place; what is kept is the last windowed size and
# place, also when the game ends in fullscreen. Skipped (77) without xvfb-run or xdotool.
set -euo pipefail
game=$1
for tool in xvfb-run xdotool xwininfo; do
  command -v "$tool" > /dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
if [ -z "${SWORDBOW_ON_BARE_X:-}" ]; then
  exec env SWORDBOW_ON_BARE_X=1 xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
export SDL_AUDIODRIVER=dummy
data=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2> /dev/null; rm -rf "$data"' EXIT

start() {
  "$game" --data-dir "$data" > "$data/out.log" 2>&1 &
  pid=$!
  # SDL may make its window again when the renderer comes up: take the one that stays.
  local seen= stable=
  for _ in $(seq 100); do
    win=$(xdotool search --pid "$pid" --name '^Swordbow$' 2> /dev/null | tail -1) || win=
    if [ -n "$win" ] && [ "$win" = "$seen" ] && xwininfo -id "$win" > /dev/null 2>&1; then
      stable=1
      break
    fi
    seen=$win
    sleep 0.2
  done
  [ -n "$stable" ] || { echo "no window"; cat "$data/out.log"; exit 1; }
  sleep 0.5
}
place() {
  { xwininfo -id "$win" 2> /dev/null || true; } | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}
expect_place() {  # WHAT, "X Y W H"
  local now=
  # Generous: under a loaded CI machine the game may take seconds to follow a key.
  for _ in $(seq 100); do now=$(place); [ "$now" = "$2" ] && return; sleep 0.1; done
  echo "$1: the window is at $now (x y w h), not at $2"
  exit 1
}
key() { xdotool key --window "$win" "$1"; sleep 1; }
quit() { key ctrl+q; wait "$pid" || true; pid=; }
stored() {
  printf 'store get WindowX\nstore get WindowY\nstore get WindowWidth\nstore get WindowHeight\nstore get Fullscreen\n' |
    "$game" --headless --data-dir "$data" | awk '{printf "%s ", $4}' | sed 's/ $//'
}

start
expect_place "a new window on a screen of its size" "0 0 1280 720"
xdotool windowsize "$win" 800 450 windowmove "$win" 100 50
expect_place "moved and resized" "100 50 800 450"
sleep 2  # the place is kept once the window keeps still (half a second), even on a slow run
key F11
expect_place "fullscreen" "0 0 1280 720"
key F11
expect_place "windowed again" "100 50 800 450"
key F11
quit
[ "$(stored)" = "100 50 800 450 1" ] || { echo "kept after a fullscreen end: $(stored)"; exit 1; }
start
expect_place "the next start, fullscreen as it was left" "0 0 1280 720"
key F11
expect_place "the next start, windowed" "100 50 800 450"
quit
[ "$(stored)" = "100 50 800 450 0" ] || { echo "kept: $(stored)"; exit 1; }
echo "ok"
