#!/usr/bin/env python3
"""Prints how well the art reads: the volcano's ground against its sky, and every enemy
against every world's back wall. A picture's colour is the mean CIE L*a*b* of its opaque
pixels. Brightness is its lightness L* (0 black .. 100 white): the ground and the sky must
differ by 25 of those hundred. An enemy stands out from a wall when their mean colours are
at least 15 apart (CIE76 colour difference; 2.3 is the least an eye tells apart). Reads the committed PNGs under content/art (they are written unfiltered by
pixel.py); exits 1 when a figure is below its bound.

  contrast.py            prints the figures and checks them"""

import json
import os
import struct
import sys
import zlib

ART = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                    "content", "art"))
WORLD_SKY = {"volcano": "bg_nether_sky.png"}
GROUND_TILES = ("nether_rock_top", "nether_rock")
BACK_WALL = {"meadow": "back_wall", "forest": "back_wall", "caves": "back_wall",
             "castle": "back_brick", "volcano": "back_wall", "citadel": "back_brick"}
ENEMIES = ("zombie", "skeleton", "enderman", "black_skeleton", "ghast", "blaze", "wither_boss")
GROUND_BOUND = 25
ENEMY_BOUND = 15


def read_png(path):
    """RGBA pixels of an 8-bit RGBA PNG whose rows use no filter, as pixel.py writes."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, size = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            if (depth, colour) != (8, 6):
                raise ValueError(f"{path}: only 8-bit RGBA is read")
            size = (w, h)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    w, h = size
    raw = zlib.decompress(idat)
    rows = []
    for y in range(h):
        line = raw[y * (4 * w + 1):(y + 1) * (4 * w + 1)]
        if line[0] != 0:
            raise ValueError(f"{path}: row {y} is filtered; write it with tools/art")
        rows.append([tuple(line[1 + 4 * x:5 + 4 * x]) for x in range(w)])
    return rows


def lab(rgb):
    def linear(v):
        v /= 255
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4

    def f(t):
        return t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116
    r, g, b = (linear(v) for v in rgb)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.9505
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.089
    return 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))


def colour(rows, rect=None):
    """The mean L*a*b* of the opaque pixels in rect (x, y, w, h), or the whole picture."""
    x0, y0, w, h = rect or (0, 0, len(rows[0]), len(rows))
    values = [lab(p[:3]) for row in rows[y0:y0 + h] for p in row[x0:x0 + w] if p[3] > 127]
    return tuple(sum(v[i] for v in values) / len(values) for i in range(3))


def frames(sheet):
    with open(os.path.join(ART, sheet + ".json")) as f:
        return {fr["name"]: fr["rect"] for fr in json.load(f)["frames"]}


def tile_colour(world, names):
    sheet = "tiles" if world == "meadow" else "tiles_" + world
    rows, rects = read_png(os.path.join(ART, sheet + ".png")), frames(sheet)
    each = [colour(rows, rects[n]) for n in names]
    return tuple(sum(c[i] for c in each) / len(each) for i in range(3))


def enemy_colour(kind):
    """The first frame of the enemy's sheet: the pose it stands in."""
    sheet = "enemies/" + kind
    rect = next(iter(frames(sheet).values()))
    return colour(read_png(os.path.join(ART, sheet + ".png")), rect)


def difference(a, b):
    return sum((a[i] - b[i]) ** 2 for i in range(3)) ** 0.5


def main():
    failed = False
    ground = tile_colour("volcano", GROUND_TILES)[0]
    sky = colour(read_png(os.path.join(ART, WORLD_SKY["volcano"])))[0]
    failed |= abs(sky - ground) < GROUND_BOUND
    print(f"volcano ground L* {ground:.0f}, sky L* {sky:.0f}: differ by {abs(sky - ground):.0f} "
          f"(at least {GROUND_BOUND})")
    walls = {w: tile_colour(w, [t]) for w, t in BACK_WALL.items()}
    print("back walls L*: " + ", ".join(f"{w} {c[0]:.0f}" for w, c in walls.items()))
    for kind in ENEMIES:
        e = enemy_colour(kind)
        worst_world = min(walls, key=lambda w: difference(e, walls[w]))
        worst = difference(e, walls[worst_world])
        failed |= worst < ENEMY_BOUND
        print(f"  {kind:15} L* {e[0]:3.0f}: colour difference at least {worst:.0f} "
              f"({worst_world}; bound {ENEMY_BOUND})")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
