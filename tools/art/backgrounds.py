"""Parallax background layers, 640 x 360 each, seamless left to right: every
shape that crosses an edge is drawn again on the other side, and height lines
are sums of sines whose periods divide the width."""

import math
import random

from pixel import Canvas, hex_colour, mix, shade
from palette import c

W, H = 640, 360


def _wrapped(draw):
    for offset in (-W, 0, W):
        draw(offset)


def _height_line(x, base, waves):
    return base + sum(a * math.sin(2 * math.pi * k * x / W + ph) for k, a, ph in waves)


def _dither(x, y):
    return ((x & 1) ^ (y & 1)) == 0


def _gradient(top, bottom, bands=12):
    """Vertical gradient in flat bands with a dithered seam: reads as pixel art."""
    img = Canvas(W, H)
    for y in range(H):
        t = y / (H - 1)
        band = t * bands
        k = int(band)
        frac = band - k
        col = mix(top, bottom, k / bands)
        nxt = mix(top, bottom, min(bands, k + 1) / bands)
        for x in range(W):
            use = nxt if (frac > 0.75 and _dither(x, y)) else col
            img.pixels[y * W + x] = use
    return img


def _cloud(img, cx, cy, scale, light, dark):
    puffs = [(-18, 4, 10), (-6, -4, 13), (8, -6, 12), (20, 2, 10), (2, 6, 11), (-28, 8, 6), (30, 8, 6)]

    def draw(offset):
        for dx, dy, r in puffs:
            img.disc(cx + dx * scale + offset, cy + dy * scale + 2, r * scale, dark)
        for dx, dy, r in puffs:
            img.disc(cx + dx * scale + offset, cy + dy * scale - 1, r * scale - 1, light)
    _wrapped(draw)


def sky():
    img = _gradient(c("sky_blue"), c("ice"))
    img.disc(520, 70, 24, c("pale_yellow", 90))
    img.disc(520, 70, 18, c("pale_yellow"))
    img.disc(520, 70, 14, c("white"))
    rng = random.Random(7)
    for cx, cy, s in ((60, 60, 1.0), (250, 110, 0.8), (400, 45, 1.2), (600, 150, 0.7), (150, 190, 0.6)):
        _cloud(img, cx + rng.randrange(-5, 5), cy, s, c("white"), c("ice"))
    return img


def hills():
    img = Canvas(W, H)
    far = [(2, 14, 0.3), (5, 8, 1.1), (9, 3, 2.0)]
    near = [(3, 18, 1.7), (4, 9, 0.2), (11, 3, 0.9)]
    far_col = mix(c("teal"), c("ice"), 0.45)
    near_col = mix(c("green"), c("teal"), 0.35)
    for x in range(W):
        top_far = int(_height_line(x, 190, far))
        top_near = int(_height_line(x, 245, near))
        for y in range(top_far, H):
            col = far_col
            if y == top_far:
                col = shade(far_col, 0.2)
            img.set_raw(x, y, col)
        for y in range(top_near, H):
            col = near_col
            if y == top_near:
                col = shade(near_col, 0.25)
            elif y > top_near + 40 and _dither(x, y):
                col = shade(near_col, -0.08)
            img.set_raw(x, y, col)
    # small far trees along the near ridge
    for k in range(24):
        x = k * W // 24 + (k * 13) % 11
        y = int(_height_line(x, 245, near))

        def draw(offset, x=x, y=y):
            img.rect(x + offset - 1, y - 4, 2, 5, shade(near_col, -0.3))
            img.disc(x + offset, y - 8, 4, shade(near_col, -0.15))
        _wrapped(draw)
    return img


def trees():
    img = Canvas(W, H)
    ground = [(1, 6, 0.5), (4, 4, 2.0), (7, 2, 1.0)]
    dark = c("moss")
    mid = shade(c("green"), -0.15)
    rng = random.Random(11)
    spots = []
    for k in range(13):
        x = k * W // 13 + rng.randrange(0, 24)
        spots.append((x, rng.randrange(18, 46), rng.randrange(12, 22)))
    for x, height, crown in spots:
        def draw(offset, x=x, height=height, crown=crown):
            base = int(_height_line(x, 318, ground))
            img.rect(x + offset - 4, base - height, 8, height + 5, c("wood_dark"))
            img.vline(x + offset - 2, base - height, base, c("wood"))
            cy = base - height - crown // 2
            for dx, dy, r in ((-crown * 0.6, 6, crown * 0.7), (crown * 0.6, 6, crown * 0.7), (0, -4, crown)):
                img.disc(x + offset + dx, cy + dy + 2, r, shade(dark, -0.35))
            for dx, dy, r in ((-crown * 0.6, 6, crown * 0.7), (crown * 0.6, 6, crown * 0.7), (0, -4, crown)):
                img.disc(x + offset + dx, cy + dy, r - 1, dark)
            img.disc(x + offset - crown * 0.3, cy - crown * 0.4, crown * 0.45, mid)
        _wrapped(draw)
    for x in range(W):
        top = int(_height_line(x, 318, ground))
        for y in range(top, H):
            img.set_raw(x, y, dark if y > top else mid)
        # bush tops along the ground line
        bump = int(4 + 3 * math.sin(2 * math.pi * 20 * x / W))
        for y in range(top - bump, top):
            img.set_raw(x, y, mid)
    return img


def nether_sky():
    # An ember glow, bright enough that the volcano's dark basalt stands out against it.
    img = _gradient(hex_colour("#9c3a2a"), hex_colour("#d8703a"))
    rng = random.Random(21)
    for _ in range(140):
        x = rng.randrange(W)
        y = rng.randrange(H)
        img.set_raw(x, y, c("orange", 200) if rng.random() < 0.3 else c("charcoal", 180))
    return img


def nether_rocks():
    img = Canvas(W, H)
    base_waves = [(2, 16, 0.4), (6, 8, 1.3), (13, 3, 0.2)]
    rock = shade(c("blood"), -0.45)
    for x in range(W):
        top = int(_height_line(x, 250, base_waves))
        for y in range(top, H):
            img.set_raw(x, y, rock if y > top else shade(rock, 0.25))
    rng = random.Random(5)
    for k in range(9):
        x = k * W // 9 + rng.randrange(0, 40)
        h = rng.randrange(70, 150)

        def draw(offset, x=x, h=h):
            base = int(_height_line(x, 250, base_waves)) + 5
            img.polygon([(x + offset - 14, base), (x + offset - 3, base - h), (x + offset + 4, base - h + 10),
                         (x + offset + 14, base)], rock)
            img.line(x + offset - 3, base - h + 2, x + offset - 9, base - 4, shade(rock, 0.2))
        _wrapped(draw)
    for x in range(W):
        for y in range(H - 30, H):
            if img.get(x, y)[3] and (x * 7 + y * 13) % 97 == 0:
                img.set_raw(x, y, c("lava"))
    return img


def castle():
    """A far castle wall with towers and lit windows along a hill line: the backdrop of
    the castle levels, drawn in hazy stone so the level's own stone stands out."""
    img = Canvas(W, H)
    haze = mix(c("stone_dark"), c("ice"), 0.35)
    dark = shade(haze, -0.18)
    ground = [(2, 10, 0.7), (5, 4, 2.1)]
    for x in range(W):
        top = int(_height_line(x, 270, ground))
        for y in range(top, H):
            img.set_raw(x, y, dark)
    wall_top = 200
    for x in range(W):
        base = int(_height_line(x, 270, ground))
        for y in range(wall_top, base):
            img.set_raw(x, y, haze)
        if (x // 8) % 2 == 0:  # battlements
            for y in range(wall_top - 8, wall_top):
                img.set_raw(x, y, haze)
    rng = random.Random(31)
    for k in range(5):
        x0 = k * W // 5 + rng.randrange(10, 50)
        width = rng.randrange(34, 48)
        height = rng.randrange(90, 140)

        def draw(offset, x0=x0, width=width, height=height):
            left = x0 + offset
            top = wall_top - height
            img.rect(left, top, width, height + 10, haze)
            img.polygon([(left - 6, top), (left + width / 2, top - 40), (left + width + 6, top)],
                        shade(c("blood"), -0.2))
            for wy in range(top + 16, wall_top - 10, 28):
                img.rect(left + width // 2 - 3, wy, 6, 10, c("amber"))
            img.vline(left, top, wall_top, dark)
        _wrapped(draw)
    for x in range(0, W, 40):
        def draw(offset, x=x):
            img.rect(x + 12 + offset, wall_top + 24, 5, 9, shade(haze, -0.3))
        _wrapped(draw)
    return img


def forest():
    """Tall trunks under one canopy, in a green haze: the forest's middle distance."""
    img = Canvas(W, H)
    haze = mix(c("moss"), c("teal"), 0.3)
    trunk = shade(haze, -0.3)
    rng = random.Random(41)
    for k in range(16):
        x = k * W // 16 + rng.randrange(0, 20)
        width = rng.randrange(8, 16)

        def draw(offset, x=x, width=width):
            img.rect(x + offset, 40, width, H - 40, trunk)
            img.vline(x + offset + 2, 40, H - 1, shade(trunk, 0.12))
            img.line(x + offset + width, 150, x + offset + width + 18, 120, trunk)
        _wrapped(draw)
    for x in range(W):
        bottom = int(_height_line(x, 70, [(3, 12, 0.4), (7, 6, 1.7), (17, 3, 0.3)]))
        for y in range(0, bottom):
            img.set_raw(x, y, haze if y < bottom - 2 else shade(haze, -0.2))
        ground = int(_height_line(x, 320, [(2, 6, 1.0), (9, 2, 0.5)]))
        for y in range(ground, H):
            img.set_raw(x, y, shade(haze, -0.25))
    return img


def cave_far():
    """The far cave wall: dark rock with hanging stalactites and a few glints."""
    img = _gradient(shade(c("navy"), -0.55), shade(c("charcoal"), -0.3))
    rock = shade(c("charcoal"), -0.15)
    rng = random.Random(51)
    for k in range(22):
        x = k * W // 22 + rng.randrange(0, 18)
        length = rng.randrange(30, 110)

        def draw(offset, x=x, length=length):
            img.polygon([(x + offset - 9, 0), (x + offset + 9, 0), (x + offset, length)], rock)
        _wrapped(draw)
    for _ in range(60):
        img.set_raw(rng.randrange(W), rng.randrange(40, H), c("ice", 160))
    return img


def cave_near():
    """Stalagmites rising from the cave floor, nearer and a little lighter."""
    img = Canvas(W, H)
    rock = shade(c("stone_dark"), -0.35)
    rng = random.Random(53)
    for k in range(11):
        x = k * W // 11 + rng.randrange(0, 30)
        h = rng.randrange(60, 170)

        def draw(offset, x=x, h=h):
            img.polygon([(x + offset - 22, H), (x + offset - 2, H - h), (x + offset + 4, H - h + 12),
                         (x + offset + 22, H)], rock)
            img.line(x + offset - 2, H - h + 3, x + offset - 12, H - 10, shade(rock, 0.15))
        _wrapped(draw)
    for x in range(W):
        top = int(_height_line(x, 335, [(3, 6, 0.2), (8, 3, 1.1)]))
        for y in range(top, H):
            img.set_raw(x, y, rock)
    return img


def citadel_sky():
    """A violet night with stars over the citadel."""
    img = _gradient(shade(c("purple"), -0.55), mix(c("purple"), c("magenta"), 0.3))
    rng = random.Random(61)
    for _ in range(120):
        img.set_raw(rng.randrange(W), rng.randrange(0, H * 2 // 3),
                    c("white", 220) if rng.random() < 0.3 else c("ice", 140))
    img.disc(120, 80, 20, c("bone", 120))
    img.disc(120, 80, 16, c("bone"))
    return img


def citadel():
    """Dark spires of the citadel against the night."""
    img = Canvas(W, H)
    dark = shade(c("purple"), -0.6)
    lit = c("ender_eye")
    for x in range(W):
        top = int(_height_line(x, 280, [(2, 8, 0.9), (6, 4, 0.1)]))
        for y in range(top, H):
            img.set_raw(x, y, dark)
    rng = random.Random(63)
    for k in range(7):
        x0 = k * W // 7 + rng.randrange(0, 40)
        width = rng.randrange(22, 40)
        height = rng.randrange(120, 230)

        def draw(offset, x0=x0, width=width, height=height):
            left = x0 + offset
            top = H - 60 - height
            img.rect(left, top, width, height + 60, dark)
            img.polygon([(left - 4, top), (left + width / 2, top - 60), (left + width + 4, top)], dark)
            for wy in range(top + 20, H - 70, 34):
                img.rect(left + width // 2 - 2, wy, 4, 9, lit)
        _wrapped(draw)
    return img


LAYERS = {
    "forest": forest, "cave_far": cave_far, "cave_near": cave_near,
    "citadel_sky": citadel_sky, "citadel": citadel,
    "sky": sky, "hills": hills, "trees": trees,
    "nether_sky": nether_sky, "nether_rocks": nether_rocks, "castle": castle,
}


def main():
    """Writes content/art/bg_<layer>.png for every layer with its sidecar (docs/art.md):
    one frame, 32 pixels per unit, pivot at the bottom-left corner."""
    import os
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                         "content", "art"))
    os.makedirs(root, exist_ok=True)
    for name, draw in LAYERS.items():
        path = os.path.join(root, "bg_" + name + ".png")
        draw().save(path)
        with open(os.path.splitext(path)[0] + ".json", "w") as f:
            f.write('{"pixelsPerUnit": 32, "pivot": [0, 0],\n "frames": [\n'
                    '  {"name": "%s", "rect": [0, 0, %d, %d]}\n ]}\n' % (name, W, H))


if __name__ == "__main__":
    main()
