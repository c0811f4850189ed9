#!/usr/bin/env python3
"""The level seed tool writes a new map only, unless told to redraw one: an existing one
is never touched by mistake, and a sketch that breaks the map rules writes nothing. Its
maps carry the level's properties, reach as far west as the sketch says, start the hero
at its sign, hold its sign boards, and enemies take their hit slots in order from the
left."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.normpath(os.path.join(HERE, "..", "..", "tools", "levels", "seed_level.py"))

START_AND_END = "#" * 100  # ground topped at y = 3 across the map
SKETCH = """title: Test Yard
idea: Two zombies and a skeleton on flat ground
world: castle
top: 5
grid:


{enemies}
{ground}
{ground}
{ground}
"""


def sketch(enemies):
    return SKETCH.format(enemies=enemies, ground=START_AND_END)


class SeedLevel(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.out = self.dir.name

    def tearDown(self):
        self.dir.cleanup()

    def seed(self, *args, text=None, number=7):
        argv = [sys.executable, TOOL, str(number), "--out", self.out, *args]
        if text is not None:
            path = os.path.join(self.out, "draft.txt")
            with open(path, "w") as f:
                f.write(text)
            argv += ["--sketch", path]
        return subprocess.run(argv, capture_output=True, text=True)

    def map_path(self, number=7):
        return os.path.join(self.out, f"level{number:02d}.tmj")

    def objects(self, number=7):
        with open(self.map_path(number)) as f:
            doc = json.load(f)
        return doc, next(l for l in doc["layers"] if l["type"] == "objectgroup")["objects"]

    def test_an_existing_map_is_redrawn_only_on_purpose(self):
        first = self.seed("--world", "meadow", "--title", "A", "--idea", "first")
        self.assertEqual(first.returncode, 0, first.stderr)
        with open(self.map_path()) as f:
            before = f.read()
        again = self.seed("--world", "forest", "--title", "B", "--idea", "second")
        self.assertEqual(again.returncode, 1)
        self.assertIn("exists", again.stderr)
        with open(self.map_path()) as f:
            self.assertEqual(f.read(), before)
        # A broken sketch does not cost the map it was to replace.
        broken = self.seed("--replace", text=sketch(" " * 30 + "?"))
        self.assertEqual(broken.returncode, 1)
        with open(self.map_path()) as f:
            self.assertEqual(f.read(), before)
        redrawn = self.seed("--replace", text=sketch(" " * 20 + "z"))
        self.assertEqual(redrawn.returncode, 0, redrawn.stderr)
        doc, objects = self.objects()
        self.assertEqual([o["name"] for o in objects], ["Zombie"])

    def test_a_sketch_reaching_west_starts_the_hero_at_its_sign_and_holds_its_boards(self):
        # 400 columns from x = -300: the start far west, a board, the end line at 85.
        width = 400
        row = list(" " * width)
        row[300 - 290] = "@"
        row[300 - 250] = "A"
        text = (SKETCH.replace("top: 5", "top: 5\nleft: -300\nsign A 6x3: Press {{Jump}} to jump")
                .format(enemies="".join(row), ground="#" * width))
        r = self.seed(text=text)
        self.assertEqual(r.returncode, 0, r.stderr)
        doc, objects = self.objects()
        ground = next(l for l in doc["layers"] if l["name"] == "Ground")
        self.assertEqual([(c["x"], c["width"]) for c in ground["chunks"]], [(-300, width)])
        start = next(o for o in objects if o["name"] == "Start")
        # Its feet on the middle of the cell at x = -290, on the ground top (y = 3).
        self.assertEqual((start["template"], start["x"], start["y"]),
                         ("templates/start.tj", (-290 + 0.5) * 32, (6 - 3) * 32))
        self.assertTrue(os.path.exists(os.path.join(self.out, "templates", "start.tj")))
        board = next(o for o in objects if "text" in o)
        self.assertEqual(board["text"]["text"], "Press {Jump} to jump")
        # Six tiles wide and three tall, standing on its letter's cell, centred on it.
        self.assertEqual((board["x"], board["y"], board["width"], board["height"]),
                         ((-250 + 0.5 - 3) * 32, (6 - 3 - 3) * 32, 6 * 32, 3 * 32))
        self.assertEqual(len({o["id"] for o in objects}), len(objects))

    def test_a_sketch_becomes_a_map_with_its_properties_and_slot_names(self):
        r = self.seed(text=sketch(" " * 20 + "z" + " " * 9 + "s" + " " * 9 + "z"))
        self.assertEqual(r.returncode, 0, r.stderr)
        with open(self.map_path()) as f:
            doc = json.load(f)
        props = {p["name"]: p["value"] for p in doc["properties"]}
        self.assertEqual((props["title"], props["idea"], props["world"]),
                         ("Test Yard", "Two zombies and a skeleton on flat ground", "castle"))
        self.assertEqual(doc["tilesets"][0]["source"], "tiles_castle.tsj")
        objects = next(l for l in doc["layers"] if l["type"] == "objectgroup")["objects"]
        self.assertEqual([(o["name"], o["template"]) for o in objects],
                         [("Zombie", "templates/zombie.tj"), ("Skeleton", "templates/skeleton.tj"),
                          ("Zombie2", "templates/zombie.tj")])
        # Feet on the ground top (y = 3): the map is 6 rows above y = 0, 32 pixels each.
        self.assertEqual({o["y"] for o in objects}, {(6 - 3) * 32})

    def test_a_gate_waits_for_the_boss_its_header_names(self):
        text = sketch(" " * 20 + "s" + " " * 59 + "|").replace("top: 5", "boss: Skeleton\ntop: 5")
        r = self.seed(text=text)
        self.assertEqual(r.returncode, 0, r.stderr)
        with open(self.map_path()) as f:
            doc = json.load(f)
        objects = next(l for l in doc["layers"] if l["type"] == "objectgroup")["objects"]
        gate = next(o for o in objects if o["template"] == "templates/boss_gate.tj")
        self.assertEqual((gate["name"], gate["properties"][0]["name"], gate["properties"][0]["value"]),
                         ("BossGate", "BossGate.boss", "Skeleton"))

    def seeded_layers(self, rows, number):
        """Seeds a map of `rows` over the ground (the sketch one row taller) and returns its
        tile layers by name and the map id of each tile of the castle's tileset by name."""
        text = SKETCH.replace("{enemies}", rows).replace("top: 5", "top: 6")
        r = self.seed(text=text.format(ground=START_AND_END), number=number)
        self.assertEqual(r.returncode, 0, r.stderr)
        with open(self.map_path(number)) as f:
            doc = json.load(f)
        with open(os.path.join(HERE, "..", "..", "content", "levels", "tiles_castle.tsj")) as f:
            tileset = json.load(f)
        layers = {l["name"]: l["chunks"][0] for l in doc["layers"] if l["type"] == "tilelayer"}
        return layers, {t["type"]: 1 + t["id"] for t in tileset["tiles"]}

    def test_windows_hang_only_on_back_walls(self):
        # Open floor on the left half, back wall behind the right half: level 81's
        # draws of the castle's decor pick windows on both.
        layers, gid = self.seeded_layers("\n".join([" " * 50 + ":" * 50] * 2), 81)
        decor, back = (layers[n]["data"] for n in ("Decor", "Back"))
        windows = [i for i, v in enumerate(decor) if v == gid["window"]]
        self.assertTrue(windows, "no window at all: the case shows nothing")
        self.assertEqual([i for i in windows if not back[i]], [])

    def test_a_stalactites_point_hangs_upside_down_under_its_rock(self):
        layers, gid = self.seeded_layers(" " * 30 + "###\n" + " " * 31 + "v", 82)
        point = (6 - 3) * layers["Decor"]["width"] + 31  # row 0 is y = 6, column 0 is x = 0
        self.assertEqual(layers["Decor"]["data"][point], gid["stalagmite"] | 0x40000000)
        self.assertEqual(layers["Ground"]["data"][point], 0, "the point is never solid")

    def test_the_start_sign_points_the_way_the_route_leaves(self):
        with open(os.path.join(HERE, "..", "..", "content", "levels", "tiles_castle.tsj")) as f:
            tileset = json.load(f)
        arrow = 1 + next(t["id"] for t in tileset["tiles"] if t["type"] == "sign_arrow")
        start = 20
        for way, column, tile in (("", start + 1, arrow), ("way: east\n", start + 1, arrow),
                                  ("way: west\n", start - 1, arrow | 0x80000000)):
            with self.subTest(way=way.strip() or "none given"):
                text = sketch(" " * start + "@").replace("grid:", way + "grid:")
                r = self.seed("--replace", text=text)
                self.assertEqual(r.returncode, 0, r.stderr)
                with open(self.map_path()) as f:
                    doc = json.load(f)
                decor = next(l for l in doc["layers"] if l["name"] == "Decor")["chunks"][0]
                row = decor["data"][(5 - 3) * decor["width"]:(6 - 3) * decor["width"]]
                self.assertEqual(row[column], tile)
                self.assertNotIn(arrow, row[:column] + row[column + 1:start + 3])

    def test_a_sketch_that_breaks_a_rule_writes_nothing(self):
        cases = {
            "enemy inside the ground": sketch("")[::-1].replace(
                START_AND_END, "#" * 40 + "z" + "#" * 59, 1)[::-1],
            "no ground under the default start": sketch("").replace(START_AND_END,
                                                                    " " * 10 + "#" * 90),
            "a start in the air": sketch("").replace("grid:\n", "grid:\n" + " " * 20 + "@", 1),
            "two starts": sketch(" " * 20 + "@" + " " * 9 + "@"),
            "a board without its text": sketch(" " * 20 + "A"),
            "a text without its board": sketch("").replace("top: 5", "top: 5\nsign B: Jump"),
            "no ground at the end": sketch("").replace(START_AND_END, "#" * 83 + " " * 17),
            "a map ending before the end line": sketch("").replace(START_AND_END, "#" * 80),
            "unknown sign": sketch(" " * 30 + "?"),
            "no title": sketch("").replace("title: Test Yard\n", ""),
            "a gate without its boss": sketch(" " * 20 + "s" + " " * 59 + "|"),
            "a stalactite's point under no rock": sketch(" " * 30 + "v"),
            "a start sign pointing nowhere": sketch("").replace("grid:", "way: up\ngrid:"),
        }
        for what, text in cases.items():
            with self.subTest(what):
                r = self.seed(text=text)
                self.assertEqual(r.returncode, 1, what)
                self.assertTrue(r.stderr.startswith("seed_level: "), r.stderr)
                self.assertFalse(os.path.exists(self.map_path()))


if __name__ == "__main__":
    unittest.main()
