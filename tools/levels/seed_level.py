#!/usr/bin/env python3
"""Seeds a new level map, which is then the source to edit in Tiled. It never overwrites:
a map that exists is left as it is and the tool fails.

  seed_level.py 72 --world castle --title "Gate of Ash" --idea "Ride the lifts up"
      writes content/levels/level72.tmj: flat start and end ground, walls, the flag.
  seed_level.py 72 ... --sketch draft.txt [--replace]
      draws the map from a text sketch instead (docs/making-a-level.md gives the signs);
      --replace redraws a map that exists, on purpose.
  seed_level.py --templates
      writes the Tiled object templates (levels/templates/*.tj) and their tilesets,
      the ones missing only.

Maps are infinite Tiled maps of any width: they may reach west of x = 0 and below y = 0
(caves) down to just above the fall boundary at y = -50; the end line is x = 85 for
every map and the hero starts where the map's "Start" point stands (docs/content.md)."""

import argparse
import json
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", "..", "content"))
LEVELS_DIR = os.path.join(CONTENT, "levels")
sys.path.insert(0, os.path.join(HERE, "..", "art"))
from tiles import COLUMNS, T, TILES, WORLD_COLOURS, sheet_name  # noqa: E402
from worlds import WORLDS  # noqa: E402

WIDTH = 100  # of the flat map the tool seeds without a sketch
START_TOP = 3
DEFAULT_START = (3, START_TOP)  # where the scene starts the hero when a map says nothing
END_LINE = 85
END_TOP = 3
LOWEST = -48  # the fall boundary is at -50: keep standing room above it

# Sketch signs that are objects: template and hit-slot base name (enemies only).
OBJECTS = {
    "z": ("enemies/zombie", "Zombie"), "s": ("enemies/skeleton", "Skeleton"),
    "e": ("enemies/enderman", "EnderMan"), "k": ("enemies/black_skeleton", "BlackSkeleton"),
    "g": ("enemies/ghast", "Ghast"), "b": ("enemies/blaze", "Blaze"),
    "w": ("enemies/wither_boss", "WitherBoss"),
    "^": ("hazards/spikes", None), "~": ("hazards/lava", None),
    "|": ("level/boss_gate", None),
}
GATE = "|"
START = "@"
SIGNS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
SIGN_SIZE = (4, 2)  # tiles, unless the header line says `sign A 6x3: text`
SLOTS = {"Zombie": 8, "Skeleton": 8, "EnderMan": 8, "BlackSkeleton": 8, "Ghast": 7,
         "Blaze": 8, "WitherBoss": 5}
SOLID = {"#": "ground", "=": "platform", "%": "wall"}
BACK = ":"
# A stalactite's point: the stalagmite prop turned upside down under the rock above it,
# so that a column of rock reads as hanging from the roof. Drawn only: never solid.
HANGING = "v"
HANGING_TILE = ("stalagmite", 0x40000000)  # Tiled's vertical flip bit on the tile id
FLIP_HORIZONTAL = 0x80000000
WAYS = ("east", "west")  # where the start sign points: the way the route leaves the start

TILE_ID = {name: i for i, (name, _solid) in enumerate(TILES)}


class SketchError(Exception):
    pass


# -- the sketch -----------------------------------------------------------------------

def read_sketch(text, where):
    """Header lines `key: value` up to `grid:`, then rows of the map, the top row first;
    `top: N` gives the world y of the top row, `left: N` the world x of the first column
    (0 if not given), and `sign A: text` the text of the board drawn at letter A."""
    head, signs, rows, in_grid = {}, {}, [], False
    for n, line in enumerate(text.splitlines(), 1):
        if in_grid:
            rows.append(line.rstrip("\n"))
        elif line.strip() == "grid:":
            in_grid = True
        elif line.strip() and not line.startswith(";"):
            if ":" not in line:
                raise SketchError(f"{where}:{n}: expected `key: value` or `grid:`")
            k, v = line.split(":", 1)
            if k.startswith("sign "):
                signs[k.split()[1]] = sign_of(k.split()[1:], v.strip(), f"{where}:{n}")
            else:
                head[k.strip()] = v.strip()
    for key in ("top", "left"):
        try:
            head[key] = int(head.get(key, 0 if key == "left" else ""))
        except ValueError:
            raise SketchError(f"{where}: the header needs `{key}: N`, a whole number "
                              f"(world {'y of the first row' if key == 'top' else 'x of the first column'})")
    width = max((len(r) for r in rows), default=0)
    return head, signs, [r.ljust(width) for r in rows]


def sign_of(words, text, where):
    """A sign's header line: its letter, an optional size `WxH` in tiles, its text."""
    letter = words[0]
    if len(letter) != 1 or letter not in SIGNS:
        raise SketchError(f"{where}: a sign is named by one capital letter, not {letter!r}")
    size = SIGN_SIZE
    if len(words) > 1:
        try:
            size = tuple(int(v) for v in words[1].split("x"))
            assert len(size) == 2 and min(size) > 0
        except (ValueError, AssertionError):
            raise SketchError(f"{where}: a sign's size is WxH in tiles, like 4x2")
    if not text:
        raise SketchError(f"{where}: sign {letter} has no text")
    return {"text": text, "size": size}


class Sketch:
    def __init__(self, rows, top, left=0, boss=None, signs=None, way="east"):
        self.rows, self.top, self.left, self.boss = rows, top, left, boss
        if way not in WAYS:
            raise SketchError(f"`way: {way}`: the start sign points {' or '.join(WAYS)}")
        self.way = way
        self.signs = signs or {}
        self.width = len(rows[0]) if rows else 0
        self.right = left + self.width - 1  # the column of the east wall
        self.bottom = top - len(rows) + 1
        if self.bottom < LOWEST:
            raise SketchError(f"the sketch reaches y = {self.bottom}, below {LOWEST}")
        if self.right <= END_LINE:
            raise SketchError(f"the sketch ends at x = {self.right}: the map must reach past "
                              f"the end line at x = {END_LINE}")

    def at(self, x, y):
        if not (self.left <= x <= self.right and self.bottom <= y <= self.top):
            return " "
        return self.rows[self.top - y][x - self.left]

    def wall(self, x):
        return x in (self.left, self.right)

    def solid(self, x, y):
        return self.wall(x) and self.bottom <= y <= self.top or self.at(x, y) in SOLID

    def cells(self):
        for y in range(self.top, self.bottom - 1, -1):
            for x in range(self.left, self.right + 1):
                yield x, y, self.at(x, y)

    def start(self):
        starts = [(x, y) for x, y, ch in self.cells() if ch == START]
        if len(starts) > 1:
            raise SketchError(f"the sketch has {len(starts)} starts ({START}); a map has one")
        return starts[0] if starts else None


def empty_sketch():
    """Flat ground at the start height across the map: the least a level needs."""
    rows = [" " * WIDTH for _ in range(12)] + ["#" * WIDTH for _ in range(START_TOP)]
    return Sketch(rows, 12 + START_TOP - 1)


def stands(s, x, y):
    """Ground under the cell and room for the hero over it (two tiles)."""
    return s.solid(x, y - 1) and not s.solid(x, y) and not s.solid(x, y + 1)


def check_sketch(s):
    x, y = s.start() or DEFAULT_START
    if not stands(s, x, y):
        raise SketchError(f"the hero starts at ({x}, {y}) with no ground under it or no room "
                          f"to stand" + ("" if s.start() else f" (no {START} in the sketch)"))
    for x in range(82, s.right):
        if not s.solid(x, END_TOP - 1) or any(s.solid(x, y) for y in range(END_TOP, END_TOP + 3)):
            raise SketchError(f"the end needs ground topped at y = {END_TOP} and room over it "
                              f"from x = 82 to the east wall (x = {x})")
    for x, y, ch in s.cells():
        if ch in OBJECTS and OBJECTS[ch][1] and (s.solid(x, y) or s.solid(x, y + 1)):
            raise SketchError(f"the enemy at ({x}, {y}) stands inside the ground")
        if ch == HANGING and not s.solid(x, y + 1):
            raise SketchError(f"the point at ({x}, {y}) hangs from nothing: it needs rock above it")
        if ch in SIGNS and ch not in s.signs:
            raise SketchError(f"sign {ch} at ({x}, {y}) has no `sign {ch}: text` in the header")
        if ch not in OBJECTS and ch not in SOLID and ch not in SIGNS \
                and ch not in (BACK, START, HANGING, " ", "."):
            raise SketchError(f"unknown sign {ch!r} at ({x}, {y})")
        if ch == GATE and not s.boss:
            raise SketchError(f"the gate at ({x}, {y}) needs `boss: NAME` in the header")
    placed = {ch for _x, _y, ch in s.cells()}
    for letter in s.signs:
        if letter not in placed:
            raise SketchError(f"sign {letter} is in the header but not in the grid")


# -- tiles ------------------------------------------------------------------------------

def ground_tiles(s, world, rng):
    w = WORLDS[world]
    out = {}
    for x, y, ch in s.cells():
        if s.wall(x):
            out[(x, y)] = w["wall"]
            continue
        kind = SOLID.get(ch)
        if kind == "platform":
            left, right = s.at(x - 1, y) == "=", s.at(x + 1, y) == "="
            out[(x, y)] = ("platform" if left and right else "platform_left" if right
                           else "platform_right" if left else "crate")
        elif kind == "wall":
            out[(x, y)] = w["wall"]
        elif kind == "ground":
            if not s.solid(x, y + 1):
                left, right = s.solid(x - 1, y), s.solid(x + 1, y)
                out[(x, y)] = w["top_left"] if not left else w["top_right"] if not right else w["top"]
            elif not s.solid(x, y - 1) and y > s.bottom:
                out[(x, y)] = w["ceiling"]
            else:
                out[(x, y)] = rng.choice(w["fill"])
    return out


def back_tiles(s, world):
    """The back wall behind the `:` signs, and behind what stands among them (an enemy or
    a hazard or a stalactite's point in a cave keeps the wall behind it)."""
    def behind(x, y, ch):
        return ch == BACK or (ch in OBJECTS or ch == HANGING) and BACK in (s.at(x - 1, y),
                                                                           s.at(x + 1, y))
    return {(x, y): WORLDS[world]["back"] for x, y, ch in s.cells() if behind(x, y, ch)}


def decor_tiles(s, world, rng, taken):
    """The sign at the start, the flag at the end line, and the world's props on free
    ground tops: never where a hazard or an enemy stands, never under a low ceiling."""
    start_x, start_y = s.start() or DEFAULT_START
    arrow = ((start_x + 1, start_y), "sign_arrow") if s.way == "east" else \
        ((start_x - 1, start_y), ("sign_arrow", FLIP_HORIZONTAL))
    out = {arrow[0]: arrow[1], (END_LINE, END_TOP): "goal_flag"}
    out.update({(x, y): HANGING_TILE for x, y, ch in s.cells() if ch == HANGING})
    for x, y, ch in s.cells():
        if s.wall(x) or (x, y) in out or (x, y) in taken:
            continue
        if ch in (" ", ".", BACK) and s.at(x, y - 1) == "#" and not s.solid(x, y + 1) \
                and abs(x - END_LINE) > 1 and rng.random() < 0.2:
            name = rng.choice(WORLDS[world]["decor"])
            # A window needs a wall behind it, or it reads as a hole in the sky.
            if name != "window" or ch == BACK:
                out[(x, y)] = name
    return out


def gid(tile):
    """A tile's id in the map: its name, or its name and Tiled's flip bits."""
    name, flips = tile if isinstance(tile, tuple) else (tile, 0)
    return (TILE_ID[name] + 1) | flips  # the world tileset's firstgid is 1


def tile_layer(layer_id, name, tiles, s):
    rows = s.top - s.bottom + 1
    data = [0] * (s.width * rows)
    for (x, y), tile in tiles.items():
        data[(s.top - y) * s.width + x - s.left] = gid(tile)
    # One chunk from the sketch's top row down and its first column across; Tiled rows
    # grow downward from the map's top, which is row 0 at world y = top, and its columns
    # count from world x = 0, so a map reaching west starts at a negative column.
    return {"id": layer_id, "name": name, "type": "tilelayer", "x": 0, "y": 0,
            "width": s.width, "height": rows, "startx": s.left, "starty": 0, "opacity": 1,
            "visible": True,
            "chunks": [{"x": s.left, "y": 0, "width": s.width, "height": rows, "data": data}]}


# -- objects and templates ----------------------------------------------------------------

def sheet_frame(template):
    """The editor picture of a template: its sprite sheet and first frame's size."""
    with open(os.path.join(CONTENT, "templates", template + ".json")) as f:
        sprite = next(c["sprite"] for c in json.load(f)["components"]
                      if c["type"] == "SpriteRenderer")
    with open(os.path.join(CONTENT, os.path.splitext(sprite)[0] + ".json")) as f:
        rect = json.load(f)["frames"][0]["rect"]
    return sprite, rect[2], rect[3]


def kind_name(template):
    return template.split("/")[1]


def object_tileset_path(template):
    return os.path.join(LEVELS_DIR, "templates", kind_name(template) + ".tsj")


def write_new(path, text):
    if os.path.exists(path):
        return False
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    return True


def write_templates():
    """The start's template, and one per enemy and hazard drawn with its sprite's first frame
    (a one-image tileset over the sprite sheet), so maps show the art, not pins."""
    written = []
    for template, _slot in OBJECTS.values():
        sprite, w, h = sheet_frame(template)
        with open(os.path.join(CONTENT, sprite.replace(".png", ".json"))) as f:
            frames = len(json.load(f)["frames"])
        tileset = {"type": "tileset", "version": "1.8", "tiledversion": "1.8.2",
                   "name": kind_name(template), "tilewidth": w, "tileheight": h,
                   "tilecount": frames, "columns": frames, "margin": 0, "spacing": 0,
                   "image": "../../" + sprite, "imagewidth": w * frames, "imageheight": h,
                   "objectalignment": "bottom"}
        tj = {"type": "template",
              "tileset": {"firstgid": 1, "source": kind_name(template) + ".tsj"},
              "object": {"gid": 1, "width": w, "height": h, "type": template,
                         "name": "", "rotation": 0, "visible": True}}
        for path, doc in ((object_tileset_path(template), tileset),
                          (os.path.join(LEVELS_DIR, "templates", kind_name(template) + ".tj"), tj)):
            if write_new(path, json.dumps(doc, indent=1) + "\n"):
                written.append(os.path.relpath(path, CONTENT))
    # The hero's start: a point, which Tiled shows as a pin.
    start = {"type": "template", "object": {"point": True, "type": "level/start",
                                            "name": "Start", "rotation": 0, "visible": True}}
    path = os.path.join(LEVELS_DIR, "templates", "start.tj")
    if write_new(path, json.dumps(start, indent=1) + "\n"):
        written.append(os.path.relpath(path, CONTENT))
    return written


def objects_of(s):
    """Map objects from the sketch's signs, left to right; enemies take the hit slots of
    their kind in that order ("Zombie", "Zombie2", ...)."""
    used, out = {}, []
    for x in range(s.left, s.right + 1):
        for y in range(s.top, s.bottom - 1, -1):
            ch = s.at(x, y)
            if ch not in OBJECTS:
                continue
            template, slot = OBJECTS[ch]
            name = "BossGate" if ch == GATE else ""
            if slot:
                used[slot] = used.get(slot, 0) + 1
                if used[slot] > SLOTS[slot]:
                    raise SketchError(f"more than {SLOTS[slot]} {slot} enemies")
                name = slot if used[slot] == 1 else f"{slot}{used[slot]}"
            out.append((template, name, x, y))
    return out


def marks(s, height):
    """The hero's start (a point at the feet, on the cell's middle) and the sign boards
    (text objects standing on their letter's cell, centred on it)."""
    out = []
    if s.start():
        x, y = s.start()
        out.append({"id": 1, "template": "templates/start.tj", "name": "Start",
                    "x": (x + 0.5) * T, "y": (height - y) * T})
    for x, y, ch in s.cells():
        if ch not in s.signs:
            continue
        w, h = s.signs[ch]["size"]
        out.append({"id": len(out) + 1, "name": f"Sign{ch}", "type": "level/sign",
                    "x": (x + 0.5 - w / 2) * T, "y": (height - y - h) * T,
                    "width": w * T, "height": h * T, "rotation": 0, "visible": True,
                    "text": {"text": s.signs[ch]["text"], "wrap": True, "pixelsize": 16,
                             "halign": "center", "valign": "center", "color": "#ffffff"}})
    return out


def map_document(s, head, world, number):
    rng = random.Random(number)
    objects = objects_of(s)
    taken = {(x, y) for _t, _n, x, y in objects}
    layers = []
    for name, tiles in (("Back", back_tiles(s, world)), ("Ground", ground_tiles(s, world, rng)),
                        ("Decor", decor_tiles(s, world, rng, taken))):
        if tiles:
            layers.append(tile_layer(len(layers) + 1, name, tiles, s))
    kinds = sorted({t for t, _n, _x, _y in objects})
    tilesets = [{"firstgid": 1, "source": WORLDS[world]["tileset"]}]
    firstgid = 1 + 64  # room for the world tileset to grow
    for template in kinds:
        tilesets.append({"firstgid": firstgid, "source": f"templates/{kind_name(template)}.tsj"})
        firstgid += 16
    height = s.top + 1  # rows above y = 0: the map's bottom-left corner is world (0, 0)
    map_objects = marks(s, height)
    for i, (template, name, x, y) in enumerate(objects, len(map_objects) + 1):
        _sprite, w, h = sheet_frame(template)
        # A tile object stands on its bottom edge's middle: x is its left edge.
        obj = {"id": i, "template": f"templates/{kind_name(template)}.tj", "name": name,
               "x": (x + 0.5) * T - w / 2, "y": (height - y) * T}
        if name == "BossGate":
            obj["properties"] = [{"name": "BossGate.boss", "type": "string", "value": s.boss}]
        map_objects.append(obj)
    layers.append({"id": len(layers) + 1, "name": "Objects", "type": "objectgroup",
                   "draworder": "topdown", "x": 0, "y": 0, "opacity": 1, "visible": True,
                   "objects": map_objects})
    props = {"title": head["title"], "idea": head["idea"], "world": world}
    props.update(WORLDS[world]["backdrop"])
    return {"type": "map", "version": "1.8", "tiledversion": "1.8.2",
            "orientation": "orthogonal", "renderorder": "right-down",
            "width": s.right + 1, "height": height, "tilewidth": T, "tileheight": T,
            "infinite": True, "nextlayerid": len(layers) + 1,
            "nextobjectid": len(map_objects) + 1,
            # `world` names the project's World enum, so Tiled offers the worlds as a list.
            "properties": [{"name": k, **({"propertytype": "World"} if k == "world" else {}),
                            "type": "string", "value": v} for k, v in props.items()],
            "tilesets": tilesets, "layers": layers}


def dumps(doc):
    """JSON as Tiled keeps it readable: one row of cells per line."""
    bodies = []
    for layer in doc["layers"]:
        for chunk in layer.get("chunks", []):
            data = chunk["data"]
            w = chunk["width"]
            bodies.append(",\n  ".join(",".join(str(v) for v in data[r * w:(r + 1) * w])
                                       for r in range(chunk["height"])))
            chunk["data"] = f"@DATA{len(bodies) - 1}@"
    text = json.dumps(doc, indent=1)
    for i, body in enumerate(bodies):
        text = text.replace(f'"@DATA{i}@"', "[\n  " + body + "]")
    return text + "\n"


def world_tileset(world):
    rows = (len(TILES) + COLUMNS - 1) // COLUMNS
    return {"type": "tileset", "version": "1.8", "tiledversion": "1.8.2", "name": world,
            "tilewidth": T, "tileheight": T, "tilecount": len(TILES), "columns": COLUMNS,
            "margin": 0, "spacing": 0, "image": f"../art/{sheet_name(world)}.png",
            "imagewidth": COLUMNS * T, "imageheight": rows * T,
            "tiles": [{"id": i, "type": name} for i, (name, _solid) in enumerate(TILES)]}


def write_world_tilesets():
    for world in WORLD_COLOURS:
        write_new(os.path.join(LEVELS_DIR, WORLDS[world]["tileset"]),
                  json.dumps(world_tileset(world), indent=1) + "\n")


def seed(number, world, title, idea, sketch_text=None, where="sketch", replace=False):
    """Writes levelNN.tmj (with any missing tileset and object template) and returns its
    path; raises SketchError, writing nothing, when the map exists (unless `replace`) or
    breaks a rule."""
    path = os.path.join(LEVELS_DIR, f"level{number:02d}.tmj")
    if os.path.exists(path) and not replace:
        raise SketchError(f"{os.path.relpath(path, CONTENT)} exists: edit it in Tiled, or "
                          "redraw it from a sketch with --replace")
    if sketch_text is None:
        s, head = empty_sketch(), {}
    else:
        head, signs, rows = read_sketch(sketch_text, where)
        s = Sketch(rows, head["top"], head["left"], head.get("boss"), signs,
                   head.get("way", "east"))
    head["title"], head["idea"] = title or head.get("title"), idea or head.get("idea")
    world = world or head.get("world")
    if not head["title"] or not head["idea"] or world not in WORLDS:
        raise SketchError("a level needs a title, an idea and a world "
                          f"({', '.join(WORLDS)})")
    check_sketch(s)
    write_world_tilesets()
    write_templates()
    text = dumps(map_document(s, head, world, number))
    if replace and os.path.exists(path):
        os.remove(path)
    write_new(path, text)
    return path


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("number", type=int, nargs="?", help="build index of the new map")
    p.add_argument("--world", choices=sorted(WORLDS))
    p.add_argument("--title")
    p.add_argument("--idea")
    p.add_argument("--sketch", help="text sketch to draw the map from")
    p.add_argument("--replace", action="store_true",
                   help="redraw the map from the sketch even if it exists")
    p.add_argument("--templates", action="store_true", help="write missing object templates")
    p.add_argument("--out", help="folder for the map (default content/levels)")
    args = p.parse_args(argv)
    if args.out:
        global LEVELS_DIR
        LEVELS_DIR = os.path.abspath(args.out)
    try:
        if args.templates:
            for path in write_templates():
                print("wrote", path)
            return 0
        if args.number is None:
            p.error("give the build index of the new map, or --templates")
        text = open(args.sketch).read() if args.sketch else None
        if args.replace and not args.sketch:
            p.error("--replace redraws a map from a sketch: give --sketch")
        print("wrote", os.path.relpath(seed(args.number, args.world, args.title, args.idea,
                                             text, args.sketch or "sketch", args.replace),
                                        CONTENT))
        return 0
    except (SketchError, OSError) as e:
        print(f"seed_level: {e}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
