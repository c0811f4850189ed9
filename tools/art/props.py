"""Each world's own decor props, one tile each and never solid: they stand on a floor in
the Decor layer. Small and thin on purpose, so none of them reads as a block to stand on.

WORLD_PROPS names the two props of each world; tiles.py puts them in every tileset."""

from pixel import Canvas
from palette import c
from layers import composite_part

T = 32


def decor_tile(draw, details=None):
    """One decor tile: the fill, shaded, then the details, outlined."""
    t = Canvas(T, T)
    composite_part(t, draw, details)
    return t


def sunflower(rng):
    def d(l):
        l.vline(16, 12, 31, c("moss"))
        l.polygon([(16, 22), (23, 18), (17, 25)], c("green"))
        l.polygon([(16, 26), (9, 22), (15, 28)], c("green"))
        l.disc(16, 9, 6.5, c("yellow"))

    def det(l):
        l.disc(16, 9, 3, c("wood_dark"))
        l.put(15, 8, c("wood"))
    return decor_tile(d, det)


def daisies(rng):
    def d(l):
        for x, h in ((6, 7), (15, 11), (25, 8)):
            l.vline(x, 31 - h, 31, c("green"))
            l.polygon([(x, 29), (x - 4, 27), (x - 1, 31)], c("leaf"))
            l.disc(x, 29 - h, 3.2, c("white"))

    def det(l):
        for x, h in ((6, 7), (15, 11), (25, 8)):
            l.rect(x - 1, 28 - h, 2, 2, c("yellow"))
    return decor_tile(d, det)


def stump(rng):
    def d(l):
        l.rect(9, 22, 14, 10, c("wood"))
        l.polygon([(6, 32), (9, 27), (9, 32)], c("wood"))
        l.polygon([(26, 32), (23, 27), (23, 32)], c("wood"))
        l.ellipse(16, 22, 7, 2, c("wood_light"))

    def det(l):
        l.ellipse(16, 22, 3, 1, c("wood"))
        for x in (12, 17, 20):
            l.vline(x, 25, 30, c("wood_dark"))
    return decor_tile(d, det)


def fern(rng):
    def d(l):
        for x0, x1, y1 in ((16, 5, 14), (16, 27, 12), (16, 10, 8), (16, 22, 6), (16, 16, 4)):
            l.thick_line(x0, 31, x1, y1, 2, c("leaf"))
            for k in range(1, 5):
                t = k / 5
                x, y = x0 + (x1 - x0) * t, 31 + (y1 - 31) * t
                l.line(x, y, x - 3, y - 2, c("green"))
                l.line(x, y, x + 3, y - 2, c("green"))
    return decor_tile(d)


def crystals(rng):
    def d(l):
        l.polygon([(8, 32), (10, 18), (14, 32)], c("teal"))
        l.polygon([(13, 32), (16, 8), (20, 32)], c("ice"))
        l.polygon([(19, 32), (23, 16), (25, 32)], c("teal"))

    def det(l):
        l.line(16, 11, 16, 30, c("white"))
        l.line(10, 21, 11, 30, c("sky_blue"))
    return decor_tile(d, det)


def stalagmite(rng):
    def d(l):
        l.polygon([(9, 32), (14, 6), (19, 32)], c("stone"))
        l.polygon([(18, 32), (22, 18), (25, 32)], c("stone"))

    def det(l):
        for y in (14, 21, 27):
            l.hline(13 - (y - 14) // 6, 15 + (y - 14) // 6, y, c("stone_dark"))
    return decor_tile(d, det)


def banner(rng):
    def d(l):
        l.rect(15, 3, 2, 29, c("wood_dark"))
        l.rect(9, 4, 14, 2, c("wood"))
        l.polygon([(10, 6), (22, 6), (22, 20), (16, 24), (10, 20)], c("scarlet"))

    def det(l):
        l.hline(10, 22, 8, c("gold"))
        l.disc(16, 14, 2.5, c("gold"))
        l.put(16, 2, c("gold"))
    return decor_tile(d, det)


def candles(rng):
    def d(l):
        l.rect(11, 29, 10, 3, c("iron"))
        l.rect(15, 14, 2, 15, c("iron"))
        l.rect(9, 14, 14, 2, c("iron"))
        for x in (9, 15, 21):
            l.rect(x, 8, 2, 6, c("bone"))

    def det(l):
        for x in (9, 15, 21):
            l.put(x, 6, c("orange"))
            l.put(x + 1, 6, c("orange"))
            l.put(x, 5, c("yellow"))
    return decor_tile(d, det)


def embers(rng):
    def d(l):
        l.ellipse(16, 30, 12, 2, c("charcoal"))
        for x, y in ((9, 22), (14, 15), (19, 19), (23, 11), (12, 8)):
            l.rect(x, y, 2, 2, c("orange"))

    def det(l):
        l.hline(7, 25, 30, c("lava_hot"))
        for x, y in ((14, 15), (23, 11)):
            l.put(x, y, c("yellow"))
    return decor_tile(d, det)


def obsidian(rng):
    def d(l):
        # Glassy purple, not black: the volcano's walls behind are near black.
        l.polygon([(8, 32), (12, 14), (17, 32)], c("purple"))
        l.polygon([(15, 32), (21, 20), (25, 32)], c("purple"))

    def det(l):
        l.line(12, 17, 13, 30, c("magenta"))
        l.line(21, 23, 21, 30, c("violet"))
    return decor_tile(d, det)


def brazier(rng):
    def d(l):
        l.polygon([(12, 32), (16, 22), (20, 32)], c("iron"))
        l.polygon([(8, 16), (24, 16), (21, 22), (11, 22)], c("iron"))
        l.polygon([(10, 16), (14, 6), (16, 11), (19, 4), (22, 16)], c("violet"))

    def det(l):
        l.polygon([(13, 16), (16, 9), (19, 16)], c("magenta"))
        l.hline(9, 23, 17, c("steel"))
    return decor_tile(d, det)


def skull_pike(rng):
    def d(l):
        l.rect(15, 10, 2, 22, c("wood_dark"))
        l.disc(16, 8, 5, c("bone"))
        l.rect(13, 11, 6, 3, c("bone"))

    def det(l):
        l.rect(13, 7, 2, 2, c("black"))
        l.rect(17, 7, 2, 2, c("black"))
        l.vline(16, 10, 10, c("bone_dark"))
    return decor_tile(d, det)


# World -> its own props, in the order tiles.py appends them to the tile list.
WORLD_PROPS = {
    "meadow": {"sunflower": sunflower, "daisies": daisies},
    "forest": {"stump": stump, "fern": fern},
    "caves": {"crystals": crystals, "stalagmite": stalagmite},
    "castle": {"banner": banner, "candles": candles},
    "volcano": {"embers": embers, "obsidian": obsidian},
    "citadel": {"brazier": brazier, "skull_pike": skull_pike},
}
