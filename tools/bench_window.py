#!/usr/bin/env python3
"""The game in a real window beside a bare SDL window with the same size, flags and
renderer (bench/window/bare_window.cpp): peak memory (RSS) at the main menu, and the
start to the first frame (the process's whole run with one frame presented, file cache
warm, no sound device). Repeats run interleaved; the table shows medians. Needs a display: tools/bench.sh
runs it under xvfb-run when there is none.

Usage: bench_window.py SWORDBOW_BINARY BARE_WINDOW_BINARY CONTENT_DIR [REPEATS]"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

MENU_FRAMES = 60  # a second of the main menu, every texture of it drawn


def run(command, scratch):
    """Peak RSS (MiB) and wall seconds of one run; its standard output."""
    # No sound device: SDL's stand-in driver sleeps in a thread of its own that the
    # game's end waits for, which no real device does.
    env = dict(os.environ, SDL_AUDIODRIVER="none")
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env,
                             cwd=scratch)
    out = child.stdout.read().decode()
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{' '.join(command)} failed")
    return usage.ru_maxrss / 1024, seconds, out


def main():
    game, bare, content = (os.path.abspath(p) for p in sys.argv[1:4])
    repeats = int(sys.argv[4]) if len(sys.argv) > 4 else 7
    with tempfile.TemporaryDirectory() as scratch:
        def game_run(frames):
            # A fresh data folder each time: no window place or settings kept.
            data = tempfile.mkdtemp(dir=scratch)
            return [game, "--windowed", "--frames", str(frames), "--content", content,
                    "--data-dir", data, "--ads", "off"]
        runs = {
            "menu": (lambda: game_run(MENU_FRAMES), lambda: [bare, str(MENU_FRAMES)]),
            "start": (lambda: game_run(1), lambda: [bare, "1"]),
        }
        figures = {(what, side): [] for what in runs for side in (0, 1)}
        driver = ""
        for _ in range(repeats):
            for what, sides in runs.items():
                for side, command in enumerate(sides):
                    mib, seconds, out = run(command(), scratch)
                    figures[(what, side)].append(mib if what == "menu" else seconds * 1000)
                    if side == 1:
                        driver = out.strip()
    rows = []
    for what, name, unit, goal in (("menu", "peak RSS, main menu in a GL window", "MiB", 1.2),
                                   ("start", "start to the first frame in a GL window", "ms",
                                    1.2)):
        game_values, bare_values = figures[(what, 0)], figures[(what, 1)]
        g, b = statistics.median(game_values), statistics.median(bare_values)
        rows.append([name, f"{g:.1f} {unit} ({min(game_values):.1f})",
                     f"{b:.1f} {unit} ({min(bare_values):.1f})", f"{g / b:.2f}",
                     f"ratio <= {goal:g}", "yes" if g / b <= goal else "NO"])
    head = ["what", "measured, median (min)", "baseline: a bare SDL window, median (min)",
            "ratio", "goal", "met"]
    widths = [max(len(r[i]) for r in rows + [head]) for i in range(len(head))]
    for r in [head, ["-" * w for w in widths]] + rows:
        print(" | ".join(c.ljust(w) for c, w in zip(r, widths)))
    print(f"(drawn by {driver}; display {os.environ.get('DISPLAY', '?')})")


if __name__ == "__main__":
    main()
