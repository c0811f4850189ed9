#!/usr/bin/env python3
"""Writes the 71 level maps content/levels/level01.tmj .. level71.tmj (Tiled JSON maps
that the Tiled editor opens), their tileset content/levels/tiles.tsj and the build list
content/build.json. Run it again after changing it; its output is committed.

Every level follows docs/content.md: one tile is one unit, the map's bottom-left corner
is world (0, 0), solid ground at y = 3 from x = 0 to the start area's end with a wall at
x = 0, the end line at x = 85 over ground that reaches the right wall.

A level is a route of surfaces walked left to right: ground runs and floating
platforms. `check` proves each level within the hero's reach before it is written:
steps up of at most 2 tiles, gaps of at most 8 tiles (less when the far side is
higher), three tiles of headroom everywhere except in low passages, which have exactly
one, hazards narrow enough to jump with flat ground on both sides, and at most five
enemies. Level 1 is laid out by hand; the others are drawn from a seeded random
generator whose gaps, platforms, hazards and enemies grow with the level number."""

import copy
import json
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", "..", "content"))
sys.path.insert(0, os.path.join(HERE, "..", "art"))
from tiles import COLUMNS, T, TILES  # noqa: E402  (the tile sheet's ids)

LEVELS = 71
WIDTH, HEIGHT = 100, 20
START_TOP = 3      # ground top of the start area and of the end
START_AREA = 10    # columns 0 .. 9 are flat start ground
END_GROUND = 82    # flat ground from here to the right wall
END_LINE = 85
LOWEST, HIGHEST = 2, 8  # ground tops the generator keeps to

# The hero's reach (docs/content.md).
MAX_STEP_UP = 2
MAX_GAP = 8
HEADROOM = 3       # clear tiles over a surface, outside low passages
PASSAGE_MAX = 8
# Enemies chase and come back for more, so five at most, stronger kinds later on.
MAX_ENEMIES = 5


def max_rise(gap):
    """How much higher the far side of a gap may be: a jump rises about 2.7 tiles and
    spends its last part falling."""
    return 2 if gap <= 3 else 1 if gap <= 5 else 0


TILE_ID = {name: i for i, (name, _solid) in enumerate(TILES)}

THEMES = {
    "meadow": {"top": "grass_top", "top_left": "grass_top_left", "top_right": "grass_top_right",
               "fill": ["dirt", "dirt", "dirt", "dirt_stones"], "wall": "stone",
               "ceiling": "ceiling_stone", "ceiling_fill": "stone",
               "decor": ["grass_tuft", "grass_tuft", "flowers", "bush", "rock", "mushroom", "fence"]},
    "castle": {"top": "stone", "top_left": "stone", "top_right": "stone",
               "fill": ["deep_stone", "deep_stone", "brick"], "wall": "brick",
               "ceiling": "ceiling_stone", "ceiling_fill": "brick",
               "decor": ["torch", "chain", "bones", "lantern", "rock", "crate"],
               "back": ["back_wall", "back_brick", "window"],
               "background": {"Background/Hills/Parallax.sprite": "art/bg_castle.png"}},
    "nether": {"top": "nether_rock_top", "top_left": "nether_rock_top",
               "top_right": "nether_rock_top", "fill": ["nether_rock"], "wall": "nether_rock",
               "ceiling": "ceiling_stone", "ceiling_fill": "nether_rock",
               "decor": ["bones", "rock", "torch", "chain"],
               # Map properties that repaint the level's background (docs/scene-format.md).
               "background": {
                   "Background/Sky/Parallax.sprite": "art/bg_nether_sky.png",
                   "Background/Hills/Parallax.sprite": "art/bg_nether_rocks.png",
                   "Background/Hills/Parallax.color": "#FF5A4646",
                   "Background/Trees/Parallax.sprite": "art/bg_nether_rocks.png",
                   "Background/Trees/Parallax.color": "#FF8C7373"}},
}


def theme_of(number):
    return "meadow" if number <= 24 else "castle" if number <= 48 else "nether"


# Enemy kinds: template, slot name (first slot bare, then 2, 3, ...), slots, first level.
KINDS = [
    ("enemies/zombie", "Zombie", 8, 1),
    ("enemies/skeleton", "Skeleton", 8, 9),
    ("enemies/enderman", "EnderMan", 8, 21),
    ("enemies/black_skeleton", "BlackSkeleton", 8, 33),
    ("enemies/blaze", "Blaze", 8, 33),
    ("enemies/ghast", "Ghast", 7, 45),
    ("enemies/wither_boss", "WitherBoss", 5, 59),
]


class Level:
    """The cells, route and objects of one level, built left to right by a cursor."""

    def __init__(self, number):
        self.number = number
        self.theme = THEMES[theme_of(number)]
        # Ground top of each column (None: a gap), with room for a feature tried past
        # the end (the generator takes it back).
        self.top = [None] * (2 * WIDTH)
        self.cells = {}             # (col, row) -> tile name, row 0 at the bottom (Ground)
        self.route = []             # [x0, x1, top] surfaces in walking order
        self.passages = []          # (x0, x1, top): one tile of headroom
        self.hazards = []           # (template, col, y): foot point at col + 0.5
        self.enemies = []           # (template, name, col, y)
        self.busy = set()           # columns where no enemy stands
        self.x = 0
        self.h = START_TOP

    # -- laying out --------------------------------------------------------------
    def ground(self, n):
        for c in range(self.x, self.x + n):
            self.top[c] = self.h
        last = self.route[-1] if self.route else None
        if last and last[1] == self.x and last[2] == self.h:
            last[1] += n
        else:
            self.route.append([self.x, self.x + n, self.h])
        self.x += n

    def step(self, dy):
        self.h = max(LOWEST, min(HIGHEST, self.h + dy))

    def gap(self, width, rise=0):
        """A gap and the change of height at its far side (kept within reach)."""
        self.x += width
        self.step(min(rise, max_rise(width)))

    def platform(self, width):
        """A floating platform one tile thick at the cursor's height."""
        for c in range(self.x, self.x + width):
            self.cells[(c, self.h - 1)] = "platform"
        self.route.append([self.x, self.x + width, self.h])
        self.busy.update(range(self.x, self.x + width))
        self.x += width

    def passage(self, n):
        """Ground under a ceiling with exactly one tile of clear height: the hero
        crouches through (its ceiling check feels the ceiling's front)."""
        x0 = self.x
        self.ground(n)
        for c in range(x0, x0 + n):
            for row in range(self.h + 1, self.h + 4):
                self.cells[(c, row)] = "ceiling"
        self.passages.append((x0, x0 + n, self.h))
        self.busy.update(range(x0 - 2, x0 + n + 2))

    def spikes(self, width):
        self.ground(2)
        for c in range(self.x, self.x + width):
            self.hazards.append(("hazards/spikes", c, self.h))
        self.busy.update(range(self.x - 1, self.x + width + 1))
        self.ground(width)
        self.ground(3)

    def lava(self, width):
        """A pit one tile deep full of lava: walking in hurts, a jump clears it."""
        self.ground(2)
        self.h -= 1
        for c in range(self.x, self.x + width):
            self.hazards.append(("hazards/lava", c, self.h))
        self.busy.update(range(self.x - 1, self.x + width + 1))
        self.ground(width)
        self.h += 1
        self.ground(3)

    def finish(self):
        """Ground to the end area at the current height, then the end at START_TOP."""
        if self.x < END_GROUND:
            self.ground(END_GROUND - self.x)
        assert self.x == END_GROUND, f"level {self.number}: the course runs past the end"
        self.h = START_TOP
        self.ground(WIDTH - END_GROUND)
        del self.top[WIDTH:]

    # -- enemies -------------------------------------------------------------------
    def place_enemies(self, rng, count):
        kinds = [k for k in KINDS if k[3] <= self.number]
        used = {}
        spots = [c for c in range(16, 80)
                 if c not in self.busy and self.top[c] is not None
                 and self.top[c - 1] == self.top[c] == self.top[c + 1]]
        rng.shuffle(spots)
        taken = []
        for c in spots:
            if len(taken) == count:
                break
            if any(abs(c - t) < 4 for t in taken):
                continue
            # Newer kinds appear more often as the levels go on; one wither boss at most.
            template, slot, slots, _first = rng.choice(kinds[-3:] + kinds)
            if template == "enemies/wither_boss" and used.get(slot):
                template, slot, slots, _first = kinds[0]
            n = used.get(slot, 0) + 1
            if n > slots:
                continue
            used[slot] = n
            self.enemies.append((template, slot if n == 1 else f"{slot}{n}", c, self.top[c]))
            taken.append(c)
        self.enemies.sort(key=lambda e: e[2])


# -- the levels ------------------------------------------------------------------------

def level_one():
    """The hero's first level: steps, a low ceiling to crouch under, a gap, a platform
    over a second gap, spikes, a lava pit and one zombie."""
    lv = Level(1)
    lv.ground(START_AREA + 2)      # 0 .. 11
    lv.step(1)
    lv.ground(5)                   # 12 .. 16 at 4
    lv.ground(2)
    lv.passage(5)                  # 19 .. 23: crouch
    lv.ground(4)
    lv.spikes(1)                   # spikes at 30
    lv.gap(4)                      # 34 .. 37
    lv.ground(8)                   # 38 .. 45; the zombie walks here
    lv.gap(3, rise=1)
    lv.platform(3)                 # 49 .. 51 at 5
    lv.gap(3, rise=-1)
    lv.ground(7)                   # 55 .. 61 at 4
    lv.step(-1)
    lv.ground(3)
    lv.lava(2)                     # pit at 67 .. 68
    lv.ground(2)
    lv.step(2)
    lv.ground(6)                   # 76 .. 81 at 5: a last hill
    lv.finish()
    lv.enemies.append(("enemies/zombie", "Zombie", 42, 4))
    return lv


def generated(number):
    d = (number - 1) / (LEVELS - 1)  # 0 .. 1: how hard
    rng = random.Random(number * 7919)
    lv = Level(number)

    def gap_width():
        return rng.randint(3 + round(2 * d), 3 + round(5 * d))

    def gap():
        w = gap_width()
        lv.gap(w, rise=rng.randint(-2, max_rise(w)))
        lv.ground(rng.randint(3, 5) if d < 0.5 else rng.randint(2, 4))

    def stones():
        for _ in range(1 + (rng.random() < d) + (rng.random() < d * d)):
            w = rng.randint(3, 3 + round(3 * d))
            # Harder levels climb: platforms rise more often than they sink.
            lv.gap(w, rise=rng.randint(0 if rng.random() < d else -1, max_rise(w)))
            lv.platform(rng.randint(2, 4) if d < 0.6 else rng.randint(1, 3))
        w = rng.randint(3, 3 + round(2 * d))
        lv.gap(w, rise=rng.randint(-1, max_rise(w)))
        lv.ground(3)

    def passage():
        lv.ground(2)
        lv.passage(rng.randint(3, 4 + round(4 * d)))
        lv.ground(2)

    def hazard():
        if rng.random() < 0.5:
            lv.spikes(rng.randint(1, 1 + round(2 * d)))
        else:
            lv.lava(rng.randint(2, 3))

    def climb():
        lv.step(rng.choice((-2, -1, 1, 2)))
        lv.ground(rng.randint(2, 4))

    # The widest each feature can come out, so that the course always reaches the end
    # area with every essential feature in it.
    widest = {passage: 12, gap: MAX_GAP + 5, stones: 36, hazard: 8, climb: 4}
    essentials = [passage, gap, stones, hazard]
    extras = ([gap] * round(3 * d) + [stones] * round(1.5 * d) + [hazard] * round(4 * d) +
              [climb] * rng.randint(1, 3))
    order = [(f, True) for f in essentials] + [(f, False) for f in extras]
    rng.shuffle(order)

    lv.ground(START_AREA)
    for i, (feature, essential) in enumerate(order):
        still_needed = sum(widest[f] for f, e in order[i + 1:] if e)
        before = copy.deepcopy(lv)
        feature()
        if not essential and lv.x + still_needed > END_GROUND:
            lv = before  # no room left for it
            continue
        if lv.x + 3 + still_needed <= END_GROUND and rng.random() < 0.6 - 0.5 * d:
            lv.ground(rng.randint(1, 3))
    lv.finish()
    lv.place_enemies(rng, min(MAX_ENEMIES, 1 + round(4 * d)))
    return lv


# -- proof of reach ------------------------------------------------------------------------

def solid_at(lv, col, row):
    if col < 0 or col >= WIDTH or row < 0:
        return False
    if col in (0, WIDTH - 1):
        return True  # the walls
    top = lv.top[col]
    return (top is not None and row < top) or (col, row) in lv.cells


def check(lv):
    """Raises AssertionError when the hero could not get from the start to the end."""
    where = f"level {lv.number}"
    assert all(lv.top[c] == START_TOP for c in range(1, 9)), f"{where}: start area"
    assert all(lv.top[c] == START_TOP for c in range(END_GROUND, WIDTH)), f"{where}: end area"
    assert lv.route[0][0] == 0 and lv.route[-1][1] == WIDTH, f"{where}: route ends"
    for a, b in zip(lv.route, lv.route[1:]):
        gap, rise = b[0] - a[1], b[2] - a[2]
        assert gap >= 0, f"{where}: route goes back at {b[0]}"
        if gap == 0:
            assert rise <= MAX_STEP_UP, f"{where}: step of {rise} at x = {b[0]}"
        else:
            assert gap <= MAX_GAP, f"{where}: gap of {gap} at x = {a[1]}"
            assert rise <= max_rise(gap), f"{where}: gap of {gap} rising {rise} at {a[1]}"
            # Nothing in the jump's way: the air over the gap up to the higher side + 3.
            for c in range(a[1], b[0]):
                for row in range(min(a[2], b[2]) - 1, max(a[2], b[2]) + HEADROOM):
                    assert not solid_at(lv, c, row), f"{where}: ({c}, {row}) blocks a jump"
    low = {c: top for x0, x1, top in lv.passages for c in range(x0, x1)}
    for x0, x1, top in lv.passages:
        assert x1 - x0 <= PASSAGE_MAX, f"{where}: passage at {x0} is too long"
    for x0, x1, top in lv.route:
        for c in range(max(1, x0), min(WIDTH - 1, x1)):
            if c in low:
                assert not solid_at(lv, c, top) and solid_at(lv, c, top + 1), \
                    f"{where}: passage at {c} is not one tile high"
            else:
                for row in range(top, top + HEADROOM):
                    assert not solid_at(lv, c, row), f"{where}: no headroom at ({c}, {row})"
    spikes = sorted((c, y) for template, c, y in lv.hazards if template == "hazards/spikes")
    runs = []
    for c, y in spikes:
        if runs and runs[-1][1] == c - 1 and runs[-1][2] == y:
            runs[-1][1] = c
        else:
            runs.append([c, c, y])
    for left, right, y in runs:
        assert right - left < 3, f"{where}: spikes at {left} .. {right} are too wide to jump"
        for k in (left - 2, left - 1, right + 1, right + 2):
            assert lv.top[k] == y, f"{where}: no run-up around the spikes at {left}"
    names = [e[1] for e in lv.enemies]
    assert len(names) == len(set(names)), f"{where}: an enemy slot is used twice"
    assert len(names) <= MAX_ENEMIES, f"{where}: too many enemies"
    for _template, _name, c, y in lv.enemies:
        assert lv.top[c] == y and c not in low, f"{where}: enemy at {c} is not on open ground"


# -- Tiled output --------------------------------------------------------------------------

def gid(name):
    return TILE_ID[name] + 1  # the tileset's firstgid is 1


def ground_tiles(lv, rng):
    """Tile names of the Ground layer: surfaces, fill, walls, platforms, ceilings."""
    th = lv.theme
    out = {}
    for c in range(WIDTH):
        if c in (0, WIDTH - 1):
            for row in range(HEIGHT):
                out[(c, row)] = th["wall"]
            continue
        top = lv.top[c]
        if top is None:
            continue
        for row in range(top - 1):
            out[(c, row)] = rng.choice(th["fill"])
        left, right = lv.top[c - 1], lv.top[c + 1]
        edge = "top"
        if left is None or left < top:
            edge = "top_left"
        elif right is None or right < top:
            edge = "top_right"
        out[(c, top - 1)] = th[edge]
    for (c, row), kind in lv.cells.items():
        if kind == "platform":
            left, right = (c - 1, row) in lv.cells, (c + 1, row) in lv.cells
            out[(c, row)] = ("platform" if left and right else "platform_left" if right
                             else "platform_right" if left else "crate")
        else:
            below = (c, row - 1) in lv.cells
            out[(c, row)] = th["ceiling_fill"] if below else th["ceiling"]
    return out


def decor_tiles(lv, rng):
    """Decor over the ground (drawn, never solid): the sign at the start, the flag at the
    end line, and the theme's small things on free ground."""
    out = {(4, START_TOP): "sign_arrow", (END_LINE, START_TOP): "goal_flag"}
    hazard_cols = {h[1] for h in lv.hazards}
    low = {c for x0, x1, _ in lv.passages for c in range(x0, x1)}
    for c in range(1, WIDTH - 1):
        top = lv.top[c]
        if top is None or c in hazard_cols or c in low or (c, top) in out:
            continue
        if abs(c - END_LINE) > 1 and rng.random() < 0.22:
            out[(c, top)] = rng.choice(lv.theme["decor"])
    return out


def back_tiles(lv, rng):
    """Castle levels: stretches of wall behind the ground, with windows."""
    if "back" not in lv.theme:
        return {}
    out = {}
    c = 3
    while c < WIDTH - 6:
        length = rng.randint(4, 9)
        height = rng.randint(3, 5)
        for x in range(c, min(WIDTH - 1, c + length)):
            top = lv.top[x]
            if top is None:
                continue
            for row in range(top, top + height):
                out[(x, row)] = "back_wall" if row < top + height - 1 else "back_brick"
            if (x - c) % 4 == 2:
                out[(x, top + 2)] = "window"
        c += length + rng.randint(3, 8)
    return out


def layer_data(tiles):
    data = [0] * (WIDTH * HEIGHT)
    for (c, row), name in tiles.items():
        if 0 <= c < WIDTH and 0 <= row < HEIGHT:
            data[(HEIGHT - 1 - row) * WIDTH + c] = gid(name)
    return data


def point_object(object_id, template, name, x, y):
    return {"id": object_id, "name": name, "type": template, "point": True,
            "x": round(x * T, 3), "y": round((HEIGHT - y) * T, 3),
            "width": 0, "height": 0, "rotation": 0, "visible": True}


def map_document(lv):
    rng = random.Random(lv.number)
    layers = []
    for name, tiles in (("Back", back_tiles(lv, rng)), ("Ground", ground_tiles(lv, rng)),
                        ("Decor", decor_tiles(lv, rng))):
        if tiles:
            layers.append({"id": len(layers) + 1, "name": name, "type": "tilelayer",
                           "x": 0, "y": 0, "width": WIDTH, "height": HEIGHT,
                           "opacity": 1, "visible": True, "data": layer_data(tiles)})
    objects = []
    for template, c, y in lv.hazards:
        objects.append(point_object(len(objects) + 1, template, "", c + 0.5, y))
    for template, name, c, y in lv.enemies:
        objects.append(point_object(len(objects) + 1, template, name, c + 0.5, y))
    layers.append({"id": len(layers) + 1, "name": "Objects", "type": "objectgroup",
                   "draworder": "topdown", "x": 0, "y": 0, "opacity": 1, "visible": True,
                   "objects": objects})
    return {"type": "map", "version": "1.8", "tiledversion": "1.8.2",
            "orientation": "orthogonal", "renderorder": "right-down",
            "width": WIDTH, "height": HEIGHT, "tilewidth": T, "tileheight": T,
            "infinite": False, "nextlayerid": len(layers) + 1,
            "properties": [{"name": k, "type": "string", "value": v}
                           for k, v in lv.theme.get("background", {}).items()],
            "nextobjectid": len(objects) + 1,
            "tilesets": [{"firstgid": 1, "source": "tiles.tsj"}], "layers": layers}


def dumps(doc):
    """JSON as Tiled would keep it readable: one map row of cells per line."""
    rows = []
    for layer in doc["layers"]:
        if "data" in layer:
            data = layer["data"]
            rows.append(",\n  ".join(",".join(str(v) for v in data[r * WIDTH:(r + 1) * WIDTH])
                                     for r in range(HEIGHT)))
            layer["data"] = f"@DATA{len(rows) - 1}@"
    text = json.dumps(doc, indent=1)
    for i, body in enumerate(rows):
        text = text.replace(f'"@DATA{i}@"', "[\n  " + body + "]")
    return text + "\n"


def tileset_document():
    rows = (len(TILES) + COLUMNS - 1) // COLUMNS
    return {"type": "tileset", "version": "1.8", "tiledversion": "1.8.2", "name": "tiles",
            "tilewidth": T, "tileheight": T, "tilecount": len(TILES), "columns": COLUMNS,
            "margin": 0, "spacing": 0, "image": "../art/tiles.png",
            "imagewidth": COLUMNS * T, "imageheight": rows * T,
            "tiles": [{"id": i, "type": name} for i, (name, _solid) in enumerate(TILES)]}


def build_list():
    lines = ['  {"scene": "scenes/main_menu.json"}']
    lines += [f'  {{"scene": "scenes/level.json", "map": "levels/level{n:02d}.tmj"}}'
              for n in range(1, LEVELS + 1)]
    return '{"scenes": [\n' + ",\n".join(lines) + "\n]}\n"


def main():
    out = os.path.join(CONTENT, "levels")
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "tiles.tsj"), "w") as f:
        json.dump(tileset_document(), f, indent=1)
        f.write("\n")
    for number in range(1, LEVELS + 1):
        lv = level_one() if number == 1 else generated(number)
        check(lv)
        with open(os.path.join(out, f"level{number:02d}.tmj"), "w") as f:
            f.write(dumps(map_document(lv)))
    with open(os.path.join(CONTENT, "build.json"), "w") as f:
        f.write(build_list())


if __name__ == "__main__":
    main()
