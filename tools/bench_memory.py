#!/usr/bin/env python3
"""Peak memory (RSS) of the headless game: the main menu and the largest level, each
drawn once as a screenshot draws it (textures, fonts and labels loaded), beside a run
that quits at once. Repeats run interleaved; the table shows medians in MiB.

Usage: bench_memory.py SWORDBOW_BINARY CONTENT_DIR [REPEATS]"""
import json
import os
import statistics
import subprocess
import sys
import tempfile

GOAL_MIB = 50


def largest_level(content):
    scenes = json.load(open(os.path.join(content, "build.json")))["scenes"]
    sizes = {i: os.path.getsize(os.path.join(content, s["map"]))
             for i, s in enumerate(scenes) if "map" in s}
    return max(sizes, key=sizes.get)


def peak_mib(binary, content, script, scratch):
    """The peak RSS of one headless run of `script`, in MiB."""
    path = os.path.join(scratch, "script.txt")
    with open(path, "w") as f:
        f.write(script)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    child = subprocess.Popen([binary, "--headless", "--script", path, "--content", content,
                              "--data-dir", os.path.join(scratch, "data"), "--ads", "off"],
                             stdout=subprocess.DEVNULL, env=env)
    _, status, usage = os.wait4(child.pid, 0)
    if status != 0:
        sys.exit(f"{binary} failed on: {script!r}")
    return usage.ru_maxrss / 1024


def main():
    binary, content = sys.argv[1], sys.argv[2]
    repeats = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    level = largest_level(content)
    with tempfile.TemporaryDirectory() as scratch:
        # Screenshots are written into the run's data folder only.
        os.makedirs(os.path.join(scratch, "data"))
        shot = os.path.join(scratch, "data", "shot.png")
        runs = {
            "peak RSS, main menu, headless": f"frames 30\nscreenshot {shot}\nquit\n",
            f"peak RSS, largest level {level}, headless":
                f"load {level}\nframes 30\nscreenshot {shot}\nquit\n",
            "baseline": "quit\n",
        }
        figures = {name: [] for name in runs}
        for _ in range(repeats):
            for name, script in runs.items():
                figures[name].append(peak_mib(binary, content, script, scratch))
    base = statistics.median(figures.pop("baseline"))
    head = ["what", "MiB, median (min)", "baseline MiB: a run that quits at once", "ratio",
            "goal", "met"]
    rows = []
    for name, values in figures.items():
        median = statistics.median(values)
        goal = f"<= {GOAL_MIB} MiB" if "menu" in name else ""
        met = ("yes" if median <= GOAL_MIB else "NO") if goal else ""
        rows.append([name, f"{median:.1f} ({min(values):.1f})", f"{base:.1f}",
                     f"{median / base:.2f}", goal, met])
    widths = [max(len(r[i]) for r in rows + [head]) for i in range(len(head))]
    for r in [head, ["-" * w for w in widths]] + rows:
        print(" | ".join(c.ljust(w) for c, w in zip(r, widths)))


if __name__ == "__main__":
    main()
