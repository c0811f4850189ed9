#!/usr/bin/env python3
"""Draws every shipped map whole, one contact sheet per world, and charts each level's
difficulty and winning time.

  sheet.py                 writes docs/levels/<world>.png and prints the chart
  sheet.py --docs          also rewrites docs/levels.md's "Pictures of the set" and
                           "Difficulty and winning times" sections
  sheet.py --bot LOG       takes the bot's tries and deaths per level from the output of
                           tools/replays/record.sh (a line "level  N: won in ... s,
                           D deaths, T tries, ...") into the difficulty

A sheet stacks the world's maps top to bottom, each drawn at SCALE pixels a tile from the
mean colour of each tile (back wall, ground, props), on the map's sky colour, lined up
at the end line (the white line at x = 85). The hero's start is a green mark, enemies
red, hazards yellow. The number left of each map is its level (pixel digits).

Difficulty, from what is measured: the enemies the map holds, its hazards (a point for
each row of hazard cells side by side: a lava pit or a bed of spikes, however wide), the health the recorded winning run lost (a point per 10), and with --bot the
bot's deaths on the way to its win and its tries (a point per doubling of each: a search
that dies a thousand times is harder, not a hundred times harder, than one that dies ten
times). Bars are drawn to the hardest and the longest level of the set."""

import argparse
import json
import math
import os
import re
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CONTENT = os.path.join(ROOT, "content")
DOCS = os.path.join(ROOT, "docs")
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))
sys.path.insert(0, HERE)
from contrast import read_png  # noqa: E402
from pixel import Canvas, hex_colour  # noqa: E402
from survey import object_class, read_levels, recorded_state  # noqa: E402
from worlds import RANGES  # noqa: E402

SCALE = 3
BAR = 40            # characters of the longest bar in the chart
GAP = 8             # pixels between maps
MARGIN = 22         # left of the maps: the level numbers
END_LINE = 85
START_HEALTH = 80   # a replay's run starts from a fresh run state
LAYERS = ("Back", "Ground", "Decor")
MARKS = {"start": "#3CE05A", "enemy": "#FF3030", "hazard": "#FFD230", "end": "#FFFFFF"}
DIGITS = ["111101101101111", "010110010010111", "111001111100111", "111001111001111",
          "101101111001001", "111100111001111", "111100111101111", "111001001001001",
          "111101111101111", "111101111001111"]  # 3 x 5 pixels, rows top first


class MapPicture:
    """A map's cells by colour, in world cells, and its marks."""

    def __init__(self, level, path, tile_colours):
        with open(path) as f:
            doc = json.load(f)
        rows, tile = doc["height"], doc["tilewidth"]
        props = {p["name"]: p["value"] for p in doc.get("properties", [])}
        sky = props.get("MainCamera/Camera2D.backgroundColor", "#7EC8F0")
        self.sky = hex_colour("#" + sky[-6:])  # "#RRGGBB" or Tiled's "#AARRGGBB"
        self.cells = {}  # (x, y) -> colour, upper layers over lower
        firsts = sorted((t["firstgid"], t) for t in doc["tilesets"])
        folder = os.path.dirname(path)
        for name in LAYERS:
            for layer in (l for l in doc["layers"] if l["name"] == name):
                for chunk in layer.get("chunks") or [dict(layer, x=0, y=0)]:
                    w = chunk["width"]
                    for i, raw in enumerate(chunk["data"]):
                        gid = raw & 0x0FFFFFFF
                        if gid:
                            colour = tile_colours(firsts, gid, folder)
                            if colour:
                                self.cells[chunk["x"] + i % w,
                                           rows - 1 - (chunk["y"] + i // w)] = colour
        self.marks = [(level.start, MARKS["start"])]
        for layer in doc["layers"]:
            for o in layer.get("objects", []):
                kind = object_class(o, folder)
                at = (int(o["x"] // tile) + (1 if "gid" in o or "template" in o else 0),
                      round(rows - o["y"] / tile))
                if kind.startswith("enemies/"):
                    self.marks.append(((at[0], at[1]), MARKS["enemy"]))
                elif kind.startswith("hazards/"):
                    self.marks.append(((at[0], at[1]), MARKS["hazard"]))
        xs = [x for x, _ in self.cells] or [0]
        ys = [y for _, y in self.cells] or [0]
        self.west, self.east, self.bottom, self.top = min(xs), max(xs), min(ys), max(ys)


class TileColours:
    """The mean colour of each tile's opaque pixels, per tileset image, read once."""

    def __init__(self):
        self.sheets = {}

    def __call__(self, firsts, gid, folder):
        first, tileset = max((f, t) for f, t in firsts if f <= gid)
        if "source" in tileset:
            path = os.path.normpath(os.path.join(folder, tileset["source"]))
            with open(path) as f:
                ts = json.load(f)
            base = os.path.dirname(path)
        else:
            ts, base = tileset, folder
        if "image" not in ts:
            return None  # an image collection: object sprites, drawn as marks instead
        image = os.path.normpath(os.path.join(base, ts["image"]))
        if image not in self.sheets:
            self.sheets[image] = read_png(image)
        rows, w, h = self.sheets[image], ts["tilewidth"], ts["tileheight"]
        local = gid - first
        cx, cy = local % ts["columns"] * w, local // ts["columns"] * h
        seen = [rows[y][x] for y in range(cy, min(cy + h, len(rows)))
                for x in range(cx, min(cx + w, len(rows[0]))) if rows[y][x][3] > 128]
        if not seen:
            return None
        return tuple(round(sum(p[c] for p in seen) / len(seen)) for c in range(3)) + (255,)


def draw_number(canvas, n, x, y, colour):
    for d, ch in enumerate(str(n)):
        bits = DIGITS[int(ch)]
        for i, b in enumerate(bits):
            if b == "1":
                canvas.rect(x + d * 8 + (i % 3) * 2, y + (i // 3) * 2, 2, 2, colour)


def draw_sheet(pictures, path):
    """`pictures`: (level, MapPicture) in order."""
    west = min(p.west for _n, p in pictures)
    east = max(max(p.east for _n, p in pictures), END_LINE + 1)
    width = MARGIN + (east - west + 1) * SCALE
    height = sum((p.top - p.bottom + 1) * SCALE + GAP for _n, p in pictures) + GAP
    canvas = Canvas(width, height, (24, 24, 28, 255))
    y0 = GAP
    for number, p in pictures:
        rows = p.top - p.bottom + 1
        left = MARGIN + (p.west - west) * SCALE
        canvas.rect(left, y0, (p.east - p.west + 1) * SCALE, rows * SCALE, p.sky)
        for (x, y), colour in p.cells.items():
            canvas.rect(MARGIN + (x - west) * SCALE, y0 + (p.top - y) * SCALE, SCALE, SCALE,
                        colour)
        end = hex_colour(MARKS["end"])
        canvas.rect(MARGIN + (END_LINE - west) * SCALE, y0, 1, rows * SCALE, end)
        for (x, y), colour in p.marks:
            canvas.rect(MARGIN + (x - west) * SCALE - 1, y0 + (p.top - y) * SCALE - 1,
                        SCALE + 2, SCALE + 2, hex_colour(colour))
        draw_number(canvas, number, 2, y0 + 2, (230, 230, 230, 255))
        y0 += rows * SCALE + GAP
    canvas.save(path)
    return width, height


def hazard_runs(marks):
    """Hazards as the player meets them: a row of hazard cells side by side (a lava pit, a
    bed of spikes) is one, however wide."""
    cells = {at for at, c in marks if c == MARKS["hazard"]}
    return sum(1 for x, y in cells if (x - 1, y) not in cells)


def bot_figures(log):
    out = {}
    if not log:
        return out
    with open(log) as f:
        for line in f:
            m = re.match(r"level\s+(\d+): won in .*?(\d+) deaths,\s+(\d+) tries", line)
            if m:
                out[int(m.group(1))] = (int(m.group(2)), int(m.group(3)))
    return out


def health_lost(number):
    state = recorded_state(number)
    return max(0, START_HEALTH - int(state["health"])) if state else None


def difficulty(level, hazards, bot):
    score = level.enemies + hazards + (health_lost(level.number) or 0) / 10
    if level.number in bot:
        deaths, tries = bot[level.number]
        score += math.log2(1 + deaths) + math.log2(max(tries, 1))
    return score


def bar(value, most, char):
    return char * round(BAR * value / most) if most > 0 else ""


def chart(levels, hazards, bot):
    """A table per world: difficulty and winning time as bars, the world's medians under it."""
    scores = {lv.number: difficulty(lv, hazards[lv.number], bot) for lv in levels}
    hardest = max(scores.values())
    longest = max((lv.seconds or 0) for lv in levels)
    lines = []
    for name, first, last in RANGES:
        pool = [lv for lv in levels if first <= lv.number <= last]
        lines += [f"**{name.capitalize()}**", "",
                  "| level | difficulty | | winning time | |", "|---|---|---|---|---|"]
        for lv in pool:
            d = scores[lv.number]
            t = lv.seconds
            run = " (auto-run)" if lv.auto_run else ""
            lines.append(f"| {lv.number}{run} | {d:.1f} | {bar(d, hardest, '█')} | "
                         f"{f'{t:.1f} s' if t is not None else 'none'} | "
                         f"{bar(t or 0, longest, '▒')} |")
        times = [lv.seconds for lv in pool if lv.seconds is not None]
        enemies = [lv.enemies for lv in pool if not lv.auto_run]
        medians = []
        if times:
            medians.append(f"Median winning time {statistics.median(times):.1f} s")
        if enemies:
            medians.append(f"median enemies {statistics.median(enemies):g} a level "
                           "(outside the auto-run stage)")
        lines += ["", "; ".join(medians) + ("." if medians else ""), ""]
    return "\n".join(lines)


def replace_section(text, heading, body):
    start = text.index(heading) + len(heading)
    nxt = text.find("\n## ", start)
    return text[:start] + "\n\n" + body.strip() + "\n" + (text[nxt:] if nxt >= 0 else "")


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--docs", action="store_true", help="rewrite the two sections of docs/levels.md")
    p.add_argument("--bot", help="record.sh output with the bot's deaths and tries")
    args = p.parse_args(argv)
    levels = read_levels()
    with open(os.path.join(CONTENT, "build.json")) as f:
        entries = json.load(f)["scenes"][1:]
    colours = TileColours()
    pictures, hazards = {}, {}
    for lv, entry in zip(levels, entries):
        pic = MapPicture(lv, os.path.join(CONTENT, entry["map"]), colours)
        pictures[lv.number] = pic
        hazards[lv.number] = hazard_runs(pic.marks)
    os.makedirs(os.path.join(DOCS, "levels"), exist_ok=True)
    shown = []
    for name, first, last in RANGES:
        path = os.path.join(DOCS, "levels", f"{name}.png")
        w, h = draw_sheet([(n, pictures[n]) for n in range(first, last + 1) if n in pictures],
                          path)
        print(f"wrote {os.path.relpath(path, ROOT)}: {w} x {h}, "
              f"{os.path.getsize(path) // 1024} kB")
        shown.append(f"![{name}, levels {first}-{last}](levels/{name}.png)")
    table = chart(levels, hazards, bot_figures(args.bot))
    print(table)
    if args.docs:
        doc_path = os.path.join(DOCS, "levels.md")
        with open(doc_path) as f:
            text = f.read()
        pictures_text = (
            "Every map whole, drawn by `tools/levels/sheet.py` (run it again after a map "
            "changes): one sheet a world, maps top to bottom, lined up at the end line (the "
            "white line); the start is green, enemies red, hazards yellow, the number left of "
            "each map its level.\n\n" + "\n\n".join(shown))
        how = ("Difficulty, as `tools/levels/sheet.py` works it out: the enemies a map holds, "
               "its hazards (a point for each row of hazard cells side by side: a lava pit or a bed of "
               "spikes, however wide) and the health its recorded winning run lost (a "
               "point per 10)" + (", with the bot's deaths and tries (a point per doubling of "
                                  "each) from `tools/replays/record.sh`" if args.bot
                                  else "; the bot's deaths and tries join it with `--bot LOG`, "
                                       "the output of `tools/replays/record.sh`") +
               ". Winning times are the recorded runs' (tests/replays). Bars are drawn to "
               "the hardest and the longest level of the set.\n\n")
        text = replace_section(text, "## Pictures of the set", pictures_text)
        text = replace_section(text, "## Difficulty and winning times", how + table)
        with open(doc_path, "w") as f:
            f.write(text)
        print("rewrote docs/levels.md")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
