#!/usr/bin/env python3
"""Measures the shipped level set as a level designer would, and checks the bounds the
set is held to.

  survey.py            prints every figure over the whole set
  survey.py --check    the same, then exits 1 when a figure over the rebuilt levels (all
                       but WAITING) is outside its bound

Figures:
- surface similarity: the terrain's surface is its solid cells with an empty cell beside
  them (left, right, above or below): the shape of the routes, not the bulk of the fill.
  Two maps are compared by the Jaccard index of their surfaces aligned at their end lines
  (world cells as they stand, since every end line is x = 85) and at the best whole-tile
  shift of one against the other (the greatest Jaccard over all offsets). The similarity
  of a pair is the greater of the two. Bounds: greatest pair <= 0.5, the median of each
  level's nearest neighbour <= 0.4.
- walking profile: per column from the map's west wall to the end line, the highest place
  the hero can stand (solid under it, two free cells over it). No two levels share one.
- first screen: the surface within 15 columns and 12 rows of the hero's start, aligned at
  the starts. Pairwise Jaccard <= 0.5.
- auto-run stages: their pairwise surface similarity <= 0.45.
- enemies: at least 3 in every level but the auto-run stages and one breather a world; a
  world's median above the world before's (more as the game goes on, world by world).
- winning times: the recorded runs (tests/replays/levelNN.replay, frames / 60): median
  25..60 s, none under 15 s outside the auto-run stages, auto-run stages 15..40 s.
- the volcano's ground against its sky: lightness L* at least 25 apart
  (tools/art/contrast.py measures it)."""

import argparse
import json
import os
import statistics
import sys
import time
from array import array
from itertools import combinations

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CONTENT = os.path.join(ROOT, "content")
REPLAYS = os.path.join(ROOT, "tests", "replays")
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))
sys.path.insert(0, HERE)
from worlds import RANGES  # noqa: E402

# Levels still waiting for their rebuild, as "first-last" ranges and numbers: the bounds
# hold over the others only. Take a level off when its new map and replay land; empty:
# the whole set.
WAITING = ""

END_LINE = 85
DEFAULT_START = (3, 3)
SCREEN = (15, 12)  # columns and rows either side of the start
AUTO_RUN_SCENE = "scenes/auto_run_level.json"
BOUNDS = {"greatest pair": 0.5, "nearest median": 0.4, "first screen": 0.5, "auto-run": 0.45,
          "enemies": 3, "median time": (25, 60), "least time": 15, "auto-run time": (15, 40),
          "volcano contrast": 25}


def levels_in(ranges):
    out = set()
    for part in ranges.replace(",", " ").split():
        first, _, last = part.partition("-")
        out.update(range(int(first), int(last or first) + 1))
    return out


# -- reading maps --------------------------------------------------------------------------

class Level:
    """What the survey reads of one map: its solid cells in world cells (x right, y up),
    its start, its enemies and its recorded winning time."""

    def __init__(self, number, entry):
        self.number, self.auto_run = number, entry["scene"] == AUTO_RUN_SCENE
        path = os.path.join(CONTENT, entry["map"])
        if not path.endswith(".tmj"):
            raise SystemExit(f"survey: {entry['map']}: only .tmj maps are read")
        with open(path) as f:
            doc = json.load(f)
        self.world = next((p["value"] for p in doc.get("properties", [])
                           if p["name"] == "world"), None)
        tile, rows = doc["tilewidth"], doc["height"]
        self.solid = set()
        for layer in doc["layers"]:
            collision = any(p["name"] == "collision" and p["value"]
                            for p in layer.get("properties", []))
            if layer["type"] != "tilelayer" or not (layer["name"] == "Ground" or collision):
                continue
            for chunk in layer.get("chunks") or [dict(layer, x=0, y=0)]:
                w = chunk["width"]
                for i, gid in enumerate(chunk["data"]):
                    if gid:
                        self.solid.add((chunk["x"] + i % w, rows - 1 - (chunk["y"] + i // w)))
        self.start, self.enemies = DEFAULT_START, 0
        folder = os.path.dirname(path)
        for layer in doc["layers"]:
            for o in layer.get("objects", []):
                kind = object_class(o, folder)
                if kind == "level/start":
                    self.start = (int(o["x"] // tile), round(rows - o["y"] / tile))
                elif kind.startswith("enemies/"):
                    self.enemies += 1
        self.surface = surface_of(self.solid)
        sx, sy = self.start
        self.first_screen = frozenset(
            (x - sx, y - sy) for x, y in self.surface
            if abs(x - sx) <= SCREEN[0] and abs(y - sy) <= SCREEN[1])
        self.profile = self.walking_profile()
        self.seconds = recorded_seconds(number)

    def walking_profile(self):
        west = min(x for x, _y in self.solid)
        tops = {}
        for x, y in self.solid:
            if (x, y + 1) not in self.solid and (x, y + 2) not in self.solid:
                tops[x] = max(tops.get(x, y + 1), y + 1)
        return tuple(tops.get(x) for x in range(west + 1, END_LINE + 1))


def surface_of(solid):
    """The solid cells with an empty cell left, right, above or below."""
    return frozenset(
        (x, y) for x, y in solid
        if any(n not in solid for n in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1))))


def object_class(o, folder):
    if "type" in o or "class" in o:
        return o.get("class") or o.get("type") or ""
    if "template" in o:
        with open(os.path.join(folder, o["template"])) as f:
            t = json.load(f)["object"]
        return t.get("class") or t.get("type") or ""
    return ""


def recorded_state(number):
    """The end of a level's recorded winning run ({"frames": "953", "health": "60", ...}),
    or None without a replay."""
    path = os.path.join(REPLAYS, f"level{number:02d}.replay")
    if not os.path.exists(path):
        return None
    with open(path) as f:
        for line in f:
            if line.startswith("state "):
                return dict(kv.split("=") for kv in line.split()[1:])
    return None


def recorded_seconds(number):
    state = recorded_state(number)
    return int(state["frames"]) / 60 if state else None


# -- similarity ------------------------------------------------------------------------------

def jaccard(a, b):
    return len(a & b) / len(a | b) if a or b else 0.0


def best_overlap(a, b):
    """The greatest |a & (b + d)| over all whole-cell offsets d. The counts for every offset
    are the coefficients of one product of two big integers: a's cells as powers of 2^16
    laid out row by row, times b's turned half round, so the cross-correlation costs one
    multiplication rather than a pass per offset."""
    if not a or not b:
        return 0
    ax0, ay0 = min(x for x, _ in a), min(y for _, y in a)
    bx0, by0 = min(x for x, _ in b), min(y for _, y in b)
    wa, ha = max(x for x, _ in a) - ax0 + 1, max(y for _, y in a) - ay0 + 1
    wb, hb = max(x for x, _ in b) - bx0 + 1, max(y for _, y in b) - by0 + 1
    stride = wa + wb  # room for every horizontal offset without wrapping into the next row
    bits = 16 if min(len(a), len(b)) < 1 << 16 else 32

    def packed(cells, at):
        slots = bytearray((bits // 8) * stride * max(ha, hb) * 2)
        for cell in cells:
            slots[(bits // 8) * at(cell)] = 1
        return int.from_bytes(slots, "little")

    pa = packed(a, lambda c: (c[1] - ay0) * stride + c[0] - ax0)
    pb = packed(b, lambda c: (hb - 1 - (c[1] - by0)) * stride + wb - 1 - (c[0] - bx0))
    product = pa * pb
    size = bits // 8
    counts = array("H" if bits == 16 else "I")
    counts.frombytes(product.to_bytes(-(-((product.bit_length() + 7) // 8) // size) * size,
                                      "little"))
    return max(counts)


def similarity(a, b):
    """(aligned at the end lines, at the best shift) Jaccard of two surfaces."""
    best = best_overlap(a, b)
    return jaccard(a, b), best / (len(a) + len(b) - best) if a or b else 0.0


# -- the survey --------------------------------------------------------------------------------

def world_of(level):
    return level.world or next(n for n, first, last in RANGES if first <= level.number <= last)


def survey(levels, waiting):
    """Prints the figures of the whole set; returns the faults over the rebuilt levels."""
    faults = []
    held = [lv for lv in levels if lv.number not in waiting]
    held_numbers = {lv.number for lv in held}

    def check(ok, what):
        if not ok:
            faults.append(what)

    pairs = {}
    for a, b in combinations(levels, 2):
        pairs[a.number, b.number] = similarity(a.surface, b.surface)
    score = {k: max(v) for k, v in pairs.items()}
    (ga, gb), greatest = max(score.items(), key=lambda kv: kv[1])
    print(f"surface similarity: greatest pair {greatest:.2f} (levels {ga} and {gb}: "
          f"{pairs[ga, gb][0]:.2f} at the end lines, {pairs[ga, gb][1]:.2f} at the best shift)")

    def nearest(pool):
        out = {}
        for lv in pool:
            out[lv.number] = max((s for (x, y), s in score.items()
                                  if lv.number in (x, y) and {x, y} <= {p.number for p in pool}),
                                 default=0.0)
        return out

    near = nearest(levels)
    print(f"  nearest neighbour median {statistics.median(near.values()):.2f}; per level: " +
          " ".join(f"{n}:{s:.2f}" for n, s in sorted(near.items())))
    if len(held) > 1:
        held_score = {k: s for k, s in score.items() if set(k) <= held_numbers}
        worst = max(held_score.items(), key=lambda kv: kv[1])
        check(worst[1] <= BOUNDS["greatest pair"],
              f"levels {worst[0][0]} and {worst[0][1]} are {worst[1]:.2f} alike "
              f"(at most {BOUNDS['greatest pair']})")
        median = statistics.median(nearest(held).values())
        check(median <= BOUNDS["nearest median"],
              f"the nearest-neighbour median is {median:.2f} (at most {BOUNDS['nearest median']})")

    shared = [(a.number, b.number) for a, b in combinations(levels, 2) if a.profile == b.profile]
    print(f"walking profiles shared: {len(shared)} pairs " +
          " ".join(f"{a}={b}" for a, b in shared))
    for a, b in shared:
        check(not {a, b} <= held_numbers or a == b, f"levels {a} and {b} share a walking profile")

    screens = {(a.number, b.number): jaccard(a.first_screen, b.first_screen)
               for a, b in combinations(levels, 2)}
    (sa, sb), top = max(screens.items(), key=lambda kv: kv[1])
    print(f"first screen: greatest pair {top:.2f} (levels {sa} and {sb}); "
          f"pairs over {BOUNDS['first screen']}: "
          f"{sum(s > BOUNDS['first screen'] for s in screens.values())}")
    for (a, b), s in screens.items():
        check(not {a, b} <= held_numbers or s <= BOUNDS["first screen"],
              f"levels {a} and {b} open on the same first screen ({s:.2f})")

    runs = [lv.number for lv in levels if lv.auto_run]
    print("auto-run stages " + ", ".join(map(str, runs)) + ": " +
          " ".join(f"{a}-{b}:{score[a, b]:.2f}" for a, b in combinations(runs, 2)))
    for a, b in combinations(runs, 2):
        check(not {a, b} <= held_numbers or score[a, b] <= BOUNDS["auto-run"],
              f"auto-run stages {a} and {b} are {score[a, b]:.2f} alike "
              f"(at most {BOUNDS['auto-run']})")

    survey_enemies(levels, held_numbers, check)
    survey_times(levels, held_numbers, check)

    from contrast import GROUND_TILES, WORLD_SKY, ART, colour, read_png, tile_colour
    ground = tile_colour("volcano", GROUND_TILES)[0]
    sky = colour(read_png(os.path.join(ART, WORLD_SKY["volcano"])))[0]
    print(f"volcano: ground L* {ground:.0f}, sky L* {sky:.0f}, {abs(sky - ground):.0f} apart")
    check(abs(sky - ground) >= BOUNDS["volcano contrast"], "the volcano's ground and sky")
    return faults


def survey_enemies(levels, held_numbers, check):
    worlds = {}
    for lv in levels:
        worlds.setdefault(world_of(lv), []).append(lv)
    medians = []
    for name, _first, _last in RANGES:
        pool = [lv for lv in worlds.get(name, []) if not lv.auto_run]
        counts = [lv.enemies for lv in pool]
        medians.append((name, statistics.median(counts) if counts else 0,
                        all(lv.number in held_numbers for lv in pool)))
        few = [lv.number for lv in pool if lv.enemies < BOUNDS["enemies"]]
        print(f"enemies, {name}: " + " ".join(f"{lv.number}:{lv.enemies}" for lv in pool) +
              f"; median {medians[-1][1]}; under {BOUNDS['enemies']}: {few or 'none'}")
        held_few = [n for n in few if n in held_numbers]
        check(len(held_few) <= 1, f"{name}: levels {held_few} hold under {BOUNDS['enemies']} "
                                  "enemies (one breather may)")
    for fault in medians_not_rising([(n, m) for n, m, whole in medians if whole]):
        check(False, fault)


def medians_not_rising(medians):
    """Faults of a list of (world, median enemies) in game order: each must rise."""
    return [f"the median of enemies does not rise from {n0} ({m0}) to {n1} ({m1})"
            for (n0, m0), (n1, m1) in zip(medians, medians[1:]) if m1 <= m0]


def survey_times(levels, held_numbers, check):
    missing = [lv.number for lv in levels if lv.seconds is None]
    times = {lv.number: lv.seconds for lv in levels if lv.seconds is not None}
    plain = [s for n, s in times.items() if not levels[n - 1].auto_run]
    print(f"winning times: median {statistics.median(times.values()):.1f} s, "
          f"least outside auto-run {min(plain):.1f} s, auto-run " +
          " ".join(f"{lv.number}:{lv.seconds:.1f}" for lv in levels if lv.auto_run and
                   lv.seconds is not None) + (f"; no replay: {missing}" if missing else ""))
    held = {n: s for n, s in times.items() if n in held_numbers}
    for n in held_numbers & set(missing):
        check(False, f"level {n} has no recorded run")
    if held:
        lo, hi = BOUNDS["median time"]
        median = statistics.median(held.values())
        check(lo <= median <= hi, f"the median winning time is {median:.1f} s ({lo}..{hi})")
    for n, s in held.items():
        if levels[n - 1].auto_run:
            lo, hi = BOUNDS["auto-run time"]
            check(lo <= s <= hi, f"auto-run stage {n} is won in {s:.1f} s ({lo}..{hi})")
        else:
            check(s >= BOUNDS["least time"], f"level {n} is won in {s:.1f} s "
                                             f"(at least {BOUNDS['least time']})")


def read_levels():
    with open(os.path.join(CONTENT, "build.json")) as f:
        entries = json.load(f)["scenes"][1:]
    return [Level(i, e) for i, e in enumerate(entries, 1)]


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--check", action="store_true",
                   help="exit 1 when a figure over the rebuilt levels is outside its bound")
    args = p.parse_args(argv)
    began = time.monotonic()
    levels = read_levels()
    waiting = levels_in(WAITING)
    faults = survey(levels, waiting)
    rebuilt = sorted({lv.number for lv in levels} - waiting)
    print(f"bounds held over {len(rebuilt)} rebuilt levels: {rebuilt or 'none'}; "
          f"{len(faults)} outside; {time.monotonic() - began:.1f} s")
    for fault in faults:
        print("  outside:", fault)
    return 1 if args.check and faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
