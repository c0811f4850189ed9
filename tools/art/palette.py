"""The game's shared palette: every sprite picks its colours from here so the
art reads as one set. Names are what the colour is used for most."""

from pixel import hex_colour

_HEX = {
    # neutrals
    "outline": "#1c1526",
    "black": "#241d2e",
    "charcoal": "#3a3246",
    "iron": "#5b5670",
    "steel": "#8c8ca6",
    "silver": "#c3c7d6",
    "white": "#f4f1ea",
    "bone": "#e6dcc2",
    "bone_dark": "#b3a688",
    # skin tones and hair
    "skin": "#f2c19b",
    "skin_dark": "#c98f6c",
    "skin_deep": "#9a6446",
    "hair_brown": "#6b4429",
    "hair_blond": "#e8c35a",
    "hair_black": "#2c2230",
    "hair_red": "#c2522c",
    "hair_white": "#dfe6f0",
    # reds / oranges / yellows
    "blood": "#8e1f2f",
    "red": "#c83a3a",
    "scarlet": "#e8503a",
    "orange": "#ee8a2c",
    "amber": "#f4b23c",
    "yellow": "#f8dd58",
    "pale_yellow": "#fff3a8",
    "gold": "#e2b13c",
    "gold_dark": "#a8742a",
    "bronze": "#b8743c",
    "bronze_dark": "#7e4a28",
    # greens
    "moss": "#3f6b34",
    "green": "#5aa143",
    "leaf": "#8ccf4e",
    "lime": "#c2e86a",
    "zombie": "#6f9a55",
    "zombie_dark": "#4c6e3e",
    "emerald": "#2f9e6e",
    "emerald_dark": "#1f6a4c",
    # blues / purples
    "navy": "#27305e",
    "blue": "#3d5fb8",
    "sky_blue": "#5f9ee8",
    "ice": "#a6dcf2",
    "teal": "#2f8a9a",
    "purple": "#6a3d9a",
    "violet": "#9a5ad0",
    "magenta": "#d04ca8",
    "ender_eye": "#d870ff",
    # browns
    "wood_dark": "#5a3824",
    "wood": "#8a5a34",
    "wood_light": "#b98650",
    "leather": "#7a4c2e",
    "tan": "#c9a274",
    "dirt": "#7b5436",
    "dirt_dark": "#573a27",
    "stone": "#7d7a86",
    "stone_dark": "#56535f",
    "stone_light": "#a3a0ab",
    "lava": "#f0602c",
    "lava_hot": "#ffc23c",
    "lava_dark": "#b0301e",
}

P = {name: hex_colour(value) for name, value in _HEX.items()}


def c(name, alpha=255):
    """Palette colour by name, optionally with a different alpha."""
    base = P[name]
    return base[:3] + (alpha,)
