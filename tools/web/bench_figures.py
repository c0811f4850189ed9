"""The timed figures of tools/web/bench.sh: browser and desktop side by side, each the
median of its repeats with their range, and the ratio of the two medians.
    python3 bench_figures.py WORK_DIR REPEATS
WORK_DIR holds browser.json (bench.js), desktop-first.txt (seconds, one a repeat) and
desktop-presents-N.txt (milliseconds of each presented frame, repeat N)."""
import json
import statistics
import sys
from pathlib import Path


def quantile(values, q):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(q * len(ordered)))]


def intervals(stamps):
    return [b - a for a, b in zip(stamps, stamps[1:])]


def row(name, browser, desktop):
    b, d = statistics.median(browser), statistics.median(desktop)
    print("%-32s browser %8.2f ms (%.2f-%.2f)   desktop %8.2f ms (%.2f-%.2f)   ratio %.2f"
          % (name, b, min(browser), max(browser), d, min(desktop), max(desktop), b / d))


def main():
    work, repeats = Path(sys.argv[1]), int(sys.argv[2])
    runs = json.loads((work / "browser.json").read_text())
    desktop_first = [float(s) * 1000 for s in (work / "desktop-first.txt").read_text().split()]
    desktop_frames = [intervals([float(t) for t in (work / f"desktop-presents-{i}.txt").read_text().split()])
                      for i in range(1, repeats + 1)]
    browser_frames = [r["intervals"] for r in runs]
    print("%d repeats; ms, median of the repeats (their range)" % repeats)
    row("first frame after the start", [r["firstFrameMs"] for r in runs], desktop_first)
    row("level 1 frame interval median", [quantile(f, 0.5) for f in browser_frames],
        [quantile(f, 0.5) for f in desktop_frames])
    row("level 1 frame interval p99", [quantile(f, 0.99) for f in browser_frames],
        [quantile(f, 0.99) for f in desktop_frames])


main()
