"""Ground tiles (32 x 32, seamless where they repeat) and the level decor.

Tile ids are Tiled's local ids (0-based, row by row, 8 columns)."""

import math
import random

from pixel import Canvas, mix, shade
from palette import c
from props import WORLD_PROPS, decor_tile as _decor

T = 32
COLUMNS = 8

# id -> (name, solid)
TILES = [
    ("grass_top", True), ("grass_top_left", True), ("grass_top_right", True), ("dirt", True),
    ("dirt_stones", True), ("stone", True), ("deep_stone", True), ("ceiling_stone", True),
    ("brick", True), ("mossy_brick", True), ("platform_left", True), ("platform", True),
    ("platform_right", True), ("crate", True), ("nether_rock_top", True), ("nether_rock", True),
    ("grass_tuft", False), ("flowers", False), ("bush", False), ("rock", False),
    ("sign_arrow", False), ("torch", False), ("mushroom", False), ("fence", False),
    ("goal_flag", False), ("vines", False), ("window", False), ("chain", False),
    ("bones", False), ("lantern", False), ("back_wall", False), ("back_brick", False),
] + [(name, False) for props in WORLD_PROPS.values() for name in props]


def _speckle(tile, rng, colours, count, size=2, y0=0):
    for _ in range(count):
        x = rng.randrange(T)
        y = rng.randrange(y0, T)
        col = rng.choice(colours)
        for dx in range(size):
            for dy in range(size):
                if y + dy < T:
                    tile.set_raw((x + dx) % T, y + dy, col)


def dirt(rng, base="dirt"):
    t = Canvas(T, T, c(base))
    _speckle(t, rng, [c("dirt_dark"), shade(c(base), 0.12)], 26)
    _speckle(t, rng, [c("stone_dark")], 4, size=1)
    return t


def dirt_stones(rng):
    t = dirt(rng)
    for cx, cy, r in ((8, 10, 4), (23, 22, 5), (26, 6, 3)):
        t.disc(cx, cy, r + 1, c("outline"))
        t.disc(cx, cy, r, c("stone"))
        t.disc(cx - 1, cy - 1, max(1, r - 2), c("stone_light"))
    return t


def _grass_edge_y(x):
    # periodic over 32 px so neighbouring tiles line up
    return 8 + int(round(2 * math.sin(x * 2 * math.pi / 32) + 1.2 * math.sin(x * 6 * math.pi / 32 + 1)))


def grass_top(rng, left=False, right=False):
    t = dirt(rng)
    for x in range(T):
        edge = _grass_edge_y(x)
        for y in range(edge):
            col = c("green") if y > 1 else c("leaf")
            if y == edge - 1:
                col = c("moss")
            t.set_raw(x, y, col)
        t.set_raw(x, edge, c("dirt_dark"))
    for x in range(1, T, 3):
        t.set_raw(x, 1 + (x * 7) % 3, c("lime"))
    if left or right:
        side = range(0, 4) if left else range(T - 4, T)
        for x in side:
            for y in range(0, 16):
                t.set_raw(x, y, c("green") if y > 1 else c("leaf"))
            t.set_raw(x, 16, c("moss"))
        edge_x = 0 if left else T - 1
        t.vline(edge_x, 0, T - 1, c("outline"))
    return t


def stone(rng, base="stone", cracks=True):
    t = Canvas(T, T, c(base))
    _speckle(t, rng, [shade(c(base), -0.12), shade(c(base), 0.1)], 30, size=1)
    if cracks:
        # two offset courses of cobbles: outlines wrap at the tile edges
        for y0, offset in ((0, 0), (16, 8)):
            t.hline(0, T - 1, y0, shade(c(base), -0.35))
            for x in range(offset, T + offset, 16):
                t.vline(x % T, y0, y0 + 15, shade(c(base), -0.35))
                t.hline((x + 1) % T, (x + 14) % T if (x + 14) % T > (x + 1) % T else T - 1, y0 + 1,
                        shade(c(base), 0.2))
    return t


def ceiling_stone(rng):
    t = stone(rng, "stone_dark")
    for x0, length in ((4, 6), (13, 4), (22, 7), (29, 3)):
        for k in range(length):
            w = max(1, 3 - k // 2)
            for dx in range(w):
                t.set_raw(x0 + dx - w // 2, T - length + k, shade(c("stone_dark"), -0.2))
    t.hline(0, T - 1, T - 1, c("outline"))
    return t


def brick(rng, base="blood", mortar="stone_dark", moss=False):
    col = c(base) if base != "blood" else c("bronze_dark")
    t = Canvas(T, T, c(mortar))
    for row in range(4):
        y = row * 8
        offset = 0 if row % 2 == 0 else 8
        for x in range(-16, T, 16):
            bx = x + offset
            tone = shade(col, rng.choice((-0.08, 0.0, 0.06)))
            for yy in range(y + 1, y + 8):
                for xx in range(bx + 1, bx + 16):
                    t.set_raw(xx % T, yy, tone)
            for xx in range(bx + 1, bx + 16):
                t.set_raw(xx % T, y + 1, shade(tone, 0.18))
    if moss:
        for x in range(T):
            depth = 2 + int(2 + 2 * math.sin(x * 2 * math.pi / 16))
            for y in range(depth):
                t.set_raw(x, y, c("green") if y < depth - 1 else c("moss"))
        _speckle(t, rng, [c("moss")], 6, size=1, y0=8)
    return t


def platform(rng, left=False, right=False):
    t = Canvas(T, T)
    body = Canvas(T, T)
    x0 = 2 if left else 0
    x1 = T - 2 if right else T
    body.rect(x0, 0, x1 - x0, T, c("wood"))
    for y in (0, 11, 22):
        body.hline(x0, x1 - 1, y, c("wood_light"))
        body.hline(x0, x1 - 1, y + 10, c("wood_dark"))
    for x in range(x0, x1):
        if (x * 5) % 13 == 0:
            body.set_raw(x, 5, c("wood_dark"))
            body.set_raw(x, 17, c("wood_dark"))
    for nx in ((x0 + 3,) if left else ()) + ((x1 - 4,) if right else ()):
        for ny in (4, 15, 26):
            body.set_raw(nx, ny, c("iron"))
    t.blit(body, 0, 0)
    if left:
        t.vline(x0 - 1, 0, T - 1, c("outline"))
    if right:
        t.vline(x1, 0, T - 1, c("outline"))
    return t


def crate(rng):
    t = Canvas(T, T, c("wood"))
    t.frame_rect(0, 0, T, T, c("wood_dark"))
    t.frame_rect(1, 1, T - 2, T - 2, c("wood_dark"))
    t.rect(3, 3, T - 6, T - 6, c("wood_light"))
    for y in range(3, T - 3, 6):
        t.hline(3, T - 4, y, c("wood"))
    for k in range(-1, 2):
        t.line(3 + k, 3, T - 4 + k, T - 4, c("wood_dark"))
    for x, y in ((2, 2), (T - 3, 2), (2, T - 3), (T - 3, T - 3)):
        t.set_raw(x, y, c("steel"))
    return t


def nether_rock(rng, top=False):
    t = Canvas(T, T, c("blood"))
    _speckle(t, rng, [shade(c("blood"), -0.25), c("red"), shade(c("blood"), 0.15)], 40)
    _speckle(t, rng, [c("lava")], 3, size=1)
    if top:
        for x in range(T):
            h = 3 + int(round(math.sin(x * 2 * math.pi / 32) + 1))
            for y in range(h):
                t.set_raw(x, y, c("charcoal") if y < h - 1 else c("black"))
    return t


# -- decor: drawn on a transparent tile, outlined like the sprites ----------------



def grass_tuft(rng):
    def d(l):
        for x, h in ((9, 7), (12, 11), (15, 8), (18, 12), (21, 6), (24, 9)):
            l.line(x, 31, x + (1 if x % 2 else -1), 31 - h, c("green"))
            l.line(x + 1, 31, x + 1, 31 - h + 2, c("leaf"))
    return _decor(d)


def flowers(rng):
    def d(l):
        for x, h, col in ((7, 10, "red"), (15, 14, "yellow"), (23, 9, "violet")):
            l.vline(x, 31 - h, 31, c("moss"))
            l.put(x + 1, 27, c("green"))
            l.disc(x, 30 - h, 2.2, c(col))
    return _decor(d, lambda l: [l.put(x, 30 - h, c("pale_yellow")) for x, h in ((7, 10), (15, 14), (23, 9))])


def bush(rng):
    def d(l):
        for cx, cy, r in ((10, 24, 7), (20, 22, 9), (25, 26, 5), (15, 27, 6)):
            l.disc(cx, cy, r, c("green"))
    return _decor(d, lambda l: [l.put(x, y, c("scarlet")) for x, y in ((12, 21), (22, 18), (19, 25))])


def rock(rng):
    def d(l):
        l.ellipse(16, 26, 11, 6, c("stone"))
        l.ellipse(12, 22, 5, 4, c("stone"))
    return _decor(d)


def sign_arrow(rng):
    def d(l):
        l.rect(14, 14, 4, 18, c("wood_dark"))
        l.polygon([(4, 6), (24, 6), (30, 11.5), (24, 17), (4, 17)], c("wood_light"))

    def det(l):
        l.hline(8, 22, 11, c("wood_dark"))
        l.polygon([(19, 8.5), (24, 11.5), (19, 14.5)], c("wood_dark"))
    return _decor(d, det)


def torch(rng):
    def d(l):
        l.rect(14, 14, 4, 16, c("wood"))
        l.rect(13, 12, 6, 3, c("iron"))
        l.disc(15.5, 8, 4, c("orange"))

    def det(l):
        l.disc(15.5, 9, 2, c("yellow"))
        l.put(15, 7, c("pale_yellow"))
    return _decor(d, det)


def mushroom(rng):
    def d(l):
        l.rect(13, 20, 6, 11, c("bone"))
        l.ellipse(16, 18, 10, 6, c("red"))
        l.rect(6, 18, 21, 2, c("red"))

    def det(l):
        for x, y in ((11, 15), (18, 14), (22, 17)):
            l.rect(x, y, 2, 2, c("white"))
    return _decor(d, det)


def fence(rng):
    def d(l):
        for x in (5, 24):
            l.rect(x, 8, 4, 24, c("wood_light"))
            l.polygon([(x, 8), (x + 2, 5), (x + 4, 8)], c("wood_light"))
        l.rect(0, 13, 32, 3, c("wood"))
        l.rect(0, 23, 32, 3, c("wood"))
    return _decor(d)


def goal_flag(rng):
    def d(l):
        l.rect(7, 2, 3, 30, c("silver"))
        l.polygon([(10, 3), (28, 8), (10, 14)], c("scarlet"))
        l.disc(8.5, 2, 2, c("gold"))

    def det(l):
        l.line(12, 7, 20, 8, c("pale_yellow"))
    return _decor(d, det)


def vines(rng):
    def d(l):
        for x0 in (6, 16, 25):
            prev = (x0, 0)
            for y in range(2, 30, 3):
                pt = (x0 + int(2 * math.sin(y / 5.0 + x0)), y)
                l.line(prev[0], prev[1], pt[0], pt[1], c("moss"))
                prev = pt
                if y % 6 == 2:
                    l.rect(pt[0] + 1, pt[1], 2, 2, c("green"))
    return _decor(d)


def window(rng):
    def d(l):
        l.rect(6, 4, 20, 24, c("stone_dark"))
        l.rect(8, 6, 16, 20, c("navy"))
        l.vline(16, 6, 25, c("stone_dark"))
        l.hline(8, 23, 15, c("stone_dark"))

    def det(l):
        l.put(10, 8, c("ice"))
        l.put(11, 9, c("ice"))
        l.put(18, 17, c("ice"))
    return _decor(d, det)


def chain(rng):
    def d(l):
        for y in range(0, 32, 6):
            l.frame_rect(14, y, 4, 5, c("iron"))
    return _decor(d)


def bones(rng):
    def d(l):
        l.rounded_rect(6, 20, 10, 9, 3, c("bone"))
        l.thick_line(16, 29, 28, 25, 2.4, c("bone"))

    def det(l):
        l.rect(8, 23, 2, 2, c("outline"))
        l.rect(12, 23, 2, 2, c("outline"))
    return _decor(d, det)


def lantern(rng):
    def d(l):
        l.vline(16, 0, 8, c("iron"))
        l.rect(11, 9, 11, 13, c("charcoal"))
        l.rect(10, 8, 13, 2, c("iron"))

    def det(l):
        l.rect(13, 11, 7, 9, c("amber"))
        l.rect(15, 13, 3, 5, c("pale_yellow"))
    return _decor(d, det)


def _receded(col):
    """A back wall's colour: mostly grey and dark, so that every enemy, the dark ones
    too, reads against it and it never passes for solid ground."""
    grey = round(0.3 * col[0] + 0.59 * col[1] + 0.11 * col[2])
    return shade(mix(col, (grey, grey, grey, col[3]), 0.9), -0.72)


def back_wall(rng):
    t = stone(rng, "charcoal")
    t.mask_apply(lambda x, y, col: _receded(col))
    return t


def back_brick(rng):
    t = brick(rng, base="blood", mortar="black")
    # Bricks are drawn lighter than stone: take them down as far as the stone walls.
    t.mask_apply(lambda x, y, col: _receded(shade(col, -0.35)))
    return t


_DRAW = {
    "grass_top": lambda r: grass_top(r), "grass_top_left": lambda r: grass_top(r, left=True),
    "grass_top_right": lambda r: grass_top(r, right=True), "dirt": dirt, "dirt_stones": dirt_stones,
    "stone": stone, "deep_stone": lambda r: stone(r, "stone_dark"), "ceiling_stone": ceiling_stone,
    "brick": brick, "mossy_brick": lambda r: brick(r, moss=True),
    "platform_left": lambda r: platform(r, left=True), "platform": platform,
    "platform_right": lambda r: platform(r, right=True), "crate": crate,
    "nether_rock_top": lambda r: nether_rock(r, top=True), "nether_rock": nether_rock,
    "grass_tuft": grass_tuft, "flowers": flowers, "bush": bush, "rock": rock, "sign_arrow": sign_arrow,
    "torch": torch, "mushroom": mushroom, "fence": fence, "goal_flag": goal_flag, "vines": vines,
    "window": window, "chain": chain, "bones": bones, "lantern": lantern, "back_wall": back_wall,
    "back_brick": back_brick,
}
_DRAW.update({name: draw for props in WORLD_PROPS.values() for name, draw in props.items()})


# Each world draws the same tiles in its own colours, so a map of any world keeps its
# tile ids and only names another tileset. The meadow keeps the shared palette.
WORLD_COLOURS = {
    "meadow": {},
    "forest": {"green": "#3e7a3a", "leaf": "#5f9e44", "lime": "#8fbf52", "moss": "#2a4d2c",
               "dirt": "#5a3b28", "dirt_dark": "#3b261a", "stone": "#6b7466",
               "stone_light": "#8e9a86", "wood": "#6e4528", "wood_light": "#93653a"},
    "caves": {"green": "#4f6272", "leaf": "#7590a3", "lime": "#9cc2d6", "moss": "#34434f",
              "dirt": "#4a4557", "dirt_dark": "#2f2b3a", "stone": "#5d6074",
              "stone_dark": "#3f4152", "stone_light": "#8186a0", "charcoal": "#3a3850"},
    "castle": {"stone": "#8b8794", "stone_dark": "#5e5a68", "bronze_dark": "#6b5d58",
               "charcoal": "#262230", "black": "#16121c"},
    # Dark basalt, so that the ground reads against the glowing sky.
    "volcano": {"blood": "#3b2624", "red": "#5e2c26", "charcoal": "#2b1d1d", "stone": "#6a5452",
                "stone_dark": "#473634"},
    "citadel": {"stone": "#77698f", "stone_dark": "#4d4163", "stone_light": "#a596c0",
                "bronze_dark": "#553a78", "charcoal": "#221a30", "black": "#150f1f",
                "blood": "#4a2a6e", "red": "#7a4ab0", "lava": "#c77dff"},
}


def tileset(world="meadow"):
    """The tileset image of a world, tiles in id order."""
    import palette
    rows = (len(TILES) + COLUMNS - 1) // COLUMNS
    sheet = Canvas(COLUMNS * T, rows * T)
    saved = dict(palette.P)
    palette.P.update({k: palette.hex_colour(v) for k, v in WORLD_COLOURS[world].items()})
    try:
        for i, (name, _solid) in enumerate(TILES):
            rng = random.Random(1000 + i)
            sheet.blit(_DRAW[name](rng), (i % COLUMNS) * T, (i // COLUMNS) * T)
    finally:
        palette.P.clear()
        palette.P.update(saved)
    return sheet


def sheet_name(world):
    return "tiles" if world == "meadow" else "tiles_" + world


def main():
    """Writes content/art/tiles.png (the meadow) and tiles_<world>.png for the other
    worlds, each with its sidecar (docs/art.md): frame k is the tile of local id k, named
    as in TILES."""
    import json
    import os
    art = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                        "content", "art"))
    os.makedirs(art, exist_ok=True)
    lines = [json.dumps({"name": name, "rect": [(i % COLUMNS) * T, (i // COLUMNS) * T, T, T]})
             for i, (name, _solid) in enumerate(TILES)]
    for world in WORLD_COLOURS:
        out = os.path.join(art, sheet_name(world) + ".png")
        tileset(world).save(out)
        with open(os.path.splitext(out)[0] + ".json", "w") as f:
            f.write('{"pixelsPerUnit": %d, "pivot": [0, 0],\n "frames": [\n  %s\n ]}\n'
                    % (T, ",\n  ".join(lines)))


if __name__ == "__main__":
    main()
