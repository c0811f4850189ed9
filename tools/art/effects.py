"""Hazards (spikes, lava) and the two hit effects."""

import math

from pixel import Canvas, shade
from palette import c
from layers import composite_part

T = 32


def spikes():
    """Two frames: a row of four spikes; a glint runs along them."""
    frames = []
    for i in range(2):
        f = Canvas(T, T)

        def fill(l):
            l.rect(0, 26, T, 6, c("iron"))
            for k in range(4):
                x = k * 8
                l.polygon([(x + 0.5, 27), (x + 4, 9), (x + 7.5, 27)], c("silver"))

        def details(l):
            for k in range(4):
                x = k * 8
                l.line(x + 4, 11, x + 6, 25, shade(c("silver"), -0.3))
                l.line(x + 3, 14, x + 2, 25, c("white") if (k + i) % 2 == 0 else c("silver"))
            for x in range(2, T, 6):
                l.put(x, 29, c("charcoal"))
        composite_part(f, fill, details)
        frames.append(f)
    return frames


def lava():
    """Frames 0-1: the surface tile (waves move); frames 2-3: the deep fill."""
    frames = []
    for i in range(2):
        f = Canvas(T, T, c("lava"))
        phase = i * math.pi
        for x in range(T):
            surf = 5 + int(round(2 * math.sin(x * 2 * math.pi / 16 + phase)))
            for y in range(surf):
                f.set_raw(x, y, (0, 0, 0, 0))
            f.set_raw(x, surf, c("lava_hot"))
            f.set_raw(x, surf + 1, c("yellow") if (x + i * 3) % 7 else c("lava_hot"))
        _lava_texture(f, i, 8)
        frames.append(f)
    for i in range(2):
        f = Canvas(T, T, c("lava"))
        _lava_texture(f, i, 0)
        frames.append(f)
    return frames


def _lava_texture(f, i, y0):
    for k in range(7):
        x = (k * 11 + 3) % T
        y = y0 + (k * 7 + i * 5) % (T - y0)
        col = c("lava_dark") if k % 2 else c("lava_hot")
        f.set_raw(x, y, col)
        f.set_raw((x + 1) % T, y, col)
        if k % 3 == 0 and y + 1 < T:
            f.set_raw(x, y + 1, shade(col, -0.1))
    if y0:
        # a bubble rising on one frame, popping on the other
        bx = 9 if i == 0 else 22
        f.disc(bx, y0 + 5, 2, c("lava_hot"))
        f.put(bx, y0 + 4, c("pale_yellow"))


def _burst(core, mid, spark, size=48):
    frames = []
    cx = cy = size / 2 - 0.5
    for i in range(3):
        f = Canvas(size, size)
        radius = 4 + i * 5
        alpha = (255, 230, 150)[i]
        if i < 2:
            f.disc(cx, cy, 9 - i * 2, mid[:3] + (alpha,))
            f.disc(cx, cy, 5 - i * 2, core[:3] + (alpha,))
        for k in range(8):
            a = k * math.pi / 4 + (math.pi / 8 if k % 2 else 0)
            length = (7, 9, 8)[i] if k % 2 == 0 else (4, 6, 5)[i]
            x0 = cx + math.cos(a) * radius
            y0 = cy + math.sin(a) * radius
            x1 = cx + math.cos(a) * (radius + length)
            y1 = cy + math.sin(a) * (radius + length)
            f.thick_line(x0, y0, x1, y1, 3.2 if k % 2 == 0 else 2.2, spark[:3] + (alpha,))
        frames.append(f)
    return frames


def hurt_effect():
    """Red burst shown when the hero is hit."""
    return _burst(c("pale_yellow"), c("scarlet"), c("red"))


def strike_effect():
    """White/yellow star spark shown when a strike lands on an enemy."""
    frames = []
    size = 48
    cx = cy = size / 2 - 0.5
    for i in range(3):
        f = Canvas(size, size)
        alpha = (255, 240, 160)[i]
        reach = (12, 19, 22)[i]
        for k in range(4):
            a = k * math.pi / 2 + math.pi / 4 * (i == 1)
            tip = (cx + math.cos(a) * reach, cy + math.sin(a) * reach)
            side = (math.cos(a + math.pi / 2) * 3, math.sin(a + math.pi / 2) * 3)
            f.polygon([(cx + side[0], cy + side[1]), tip, (cx - side[0], cy - side[1])], c("yellow", alpha))
        for k in range(4):
            a = k * math.pi / 2 + math.pi / 4 * (i != 1)
            tip = (cx + math.cos(a) * reach * 0.55, cy + math.sin(a) * reach * 0.55)
            f.thick_line(cx, cy, tip[0], tip[1], 2, c("white", alpha))
        if i < 2:
            f.disc(cx, cy, 4 - i, c("white", alpha))
        if i == 2:
            for k in range(6):
                a = k * math.pi / 3 + 0.3
                f.rect(round(cx + math.cos(a) * 16), round(cy + math.sin(a) * 16), 2, 2, c("pale_yellow", 200))
        frames.append(f)
    return frames


def main():
    """Writes content/art/hazards/ and content/art/effects/."""
    import os
    from pixel import save_sheet
    art = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art"))
    # Hazards stand on the ground: the origin is the bottom centre of the tile.
    save_sheet(spikes(), ["spikes0", "spikes1"], (0.5, 0.0), os.path.join(art, "hazards", "spikes.png"))
    save_sheet(lava(), ["surface0", "surface1", "deep0", "deep1"], (0.5, 0.0),
               os.path.join(art, "hazards", "lava.png"))
    # The hero's hurt burst is spawned at the harmful object's origin, which is on the
    # ground; its art is raised by a unit so it shows at the hero's chest.
    burst = hurt_effect()
    save_sheet(burst, ["burst0", "burst1", "burst2"], (0.5, 0.5 - 32 / burst[0].height),
               os.path.join(art, "effects", "hit_player.png"))
    save_sheet(strike_effect(), ["spark0", "spark1", "spark2"], (0.5, 0.5),
               os.path.join(art, "effects", "hit_enemy.png"))


if __name__ == "__main__":
    main()
