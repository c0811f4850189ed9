"""The six worlds: which tileset a map names, which tiles its ground and walls use, its
props, and the map properties that repaint the level's backdrop and sky."""

# World of each build index, as every reader falls back to when a map names none.
RANGES = [("meadow", 1, 12), ("forest", 13, 24), ("caves", 25, 36), ("castle", 37, 48),
          ("volcano", 49, 60), ("citadel", 61, 71)]


def world_of(number):
    for name, first, last in RANGES:
        if first <= number <= last:
            return name
    return "citadel"


def _backdrop(sky, hills, trees, camera, hills_tint=None, trees_tint=None):
    props = {"Background/Sky/Parallax.sprite": sky,
             "Background/Hills/Parallax.sprite": hills,
             "Background/Trees/Parallax.sprite": trees,
             "MainCamera/Camera2D.backgroundColor": camera}
    if hills_tint:
        props["Background/Hills/Parallax.color"] = hills_tint
    if trees_tint:
        props["Background/Trees/Parallax.color"] = trees_tint
    return props


WORLDS = {
    "meadow": {
        "tileset": "tiles.tsj", "top": "grass_top", "top_left": "grass_top_left",
        "top_right": "grass_top_right", "fill": ["dirt", "dirt", "dirt", "dirt_stones"],
        "ceiling": "ceiling_stone", "wall": "stone", "back": "back_wall",
        "decor": ["grass_tuft", "grass_tuft", "flowers", "bush", "rock", "mushroom", "fence",
                  "sunflower", "daisies"],
        "backdrop": {},
    },
    "forest": {
        "tileset": "tiles_forest.tsj", "top": "grass_top", "top_left": "grass_top_left",
        "top_right": "grass_top_right", "fill": ["dirt", "dirt", "dirt_stones"],
        "ceiling": "ceiling_stone", "wall": "stone", "back": "back_wall",
        "decor": ["bush", "bush", "mushroom", "mushroom", "grass_tuft", "vines", "rock", "stump",
                  "fern"],
        "backdrop": _backdrop("art/bg_sky.png", "art/bg_trees.png", "art/bg_forest.png",
                              "#3E5A44", hills_tint="#FF6E8C6E", trees_tint="#FFB4C8B4"),
    },
    "caves": {
        "tileset": "tiles_caves.tsj", "top": "grass_top", "top_left": "grass_top_left",
        "top_right": "grass_top_right", "fill": ["dirt", "dirt", "deep_stone", "dirt_stones"],
        "ceiling": "ceiling_stone", "wall": "deep_stone", "back": "back_wall",
        "decor": ["rock", "rock", "mushroom", "bones", "lantern", "chain", "crystals", "stalagmite"],
        "backdrop": _backdrop("art/bg_cave_far.png", "art/bg_cave_near.png",
                              "art/bg_cave_near.png", "#1A1826", trees_tint="#FF8C8CA0"),
    },
    "castle": {
        "tileset": "tiles_castle.tsj", "top": "stone", "top_left": "stone", "top_right": "stone",
        "fill": ["deep_stone", "deep_stone", "brick"], "ceiling": "ceiling_stone",
        "wall": "brick", "back": "back_brick",
        "decor": ["torch", "chain", "bones", "lantern", "crate", "window", "banner", "candles"],
        "backdrop": _backdrop("art/bg_sky.png", "art/bg_castle.png", "art/bg_trees.png",
                              "#3C3A52", trees_tint="#FF50505F"),
    },
    "volcano": {
        "tileset": "tiles_volcano.tsj", "top": "nether_rock_top", "top_left": "nether_rock_top",
        "top_right": "nether_rock_top", "fill": ["nether_rock"], "ceiling": "ceiling_stone",
        "wall": "nether_rock", "back": "back_wall",
        "decor": ["bones", "rock", "torch", "chain", "embers", "obsidian"],
        "backdrop": _backdrop("art/bg_nether_sky.png", "art/bg_nether_rocks.png",
                              "art/bg_nether_rocks.png", "#9C3A2A",
                              hills_tint="#FF5A4646", trees_tint="#FF8C7373"),
    },
    "citadel": {
        "tileset": "tiles_citadel.tsj", "top": "stone", "top_left": "stone", "top_right": "stone",
        "fill": ["deep_stone", "brick", "deep_stone"], "ceiling": "ceiling_stone",
        "wall": "brick", "back": "back_brick",
        "decor": ["torch", "chain", "lantern", "bones", "window", "brazier", "skull_pike"],
        "backdrop": _backdrop("art/bg_citadel_sky.png", "art/bg_citadel.png",
                              "art/bg_nether_rocks.png", "#1E1430", trees_tint="#FF6E5A8C"),
    },
}
