"""The seven enemy kinds. All are drawn facing right and mirrored at the end,
so the finished sheets face -x (left)."""

import math

from pixel import Canvas, shade
from palette import c
from layers import composite_part, glow, rimmed
from humanoid import CX, HEAD_TOP, P, HIP_Y, render_figure


def _walk_poses(arms_forward, stride=6, weapon="none"):
    """Four walk frames: contact, pass, contact (other leg), pass."""
    poses = []
    legs = [
        ((P(-2, HIP_Y), P(-5, 63), P(-8, 76)), (P(2, HIP_Y), P(6, 63), P(8, 76)), 0),
        ((P(-2, HIP_Y - 1), P(1, 62), P(0, 73)), (P(2, HIP_Y - 1), P(1, 64), P(1, 76)), -1),
        ((P(-2, HIP_Y), P(5, 63), P(8, 76)), (P(2, HIP_Y), P(-5, 63), P(-8, 76)), 0),
        ((P(-2, HIP_Y - 1), P(0, 64), P(0, 76)), (P(2, HIP_Y - 1), P(3, 62), P(2, 73)), -1),
    ]
    for i, (bl, fl, dy) in enumerate(legs):
        sway = (1, 0, -1, 0)[i]
        if arms_forward:
            ba = (P(-3, 37 + dy), P(6, 36 + dy - sway), P(15, 37 + dy - sway))
            fa = (P(4, 38 + dy), P(12, 38 + dy + sway), P(20, 39 + dy + sway))
        else:
            ba = (P(-4, 37 + dy), P(-4 + sway * 4, 44 + dy), P(-3 + sway * 6, 50 + dy))
            fa = (P(4, 37 + dy), P(5 - sway * 3, 44 + dy), P(8 - sway * 4, 49 + dy))
        poses.append({"dy": dy, "head_dx": 0, "back_leg": bl, "front_leg": fl, "back_arm": ba,
                      "front_arm": fa, "cape": 0.0, "weapon": weapon})
    return poses


# -- zombie -----------------------------------------------------------------

def _zombie_head(frame, dy, hdx, s):
    hx, hy = CX - 8, HEAD_TOP + dy

    def fill(l):
        l.rounded_rect(hx, hy + 1, 17, 17, 3, s["skin"])
        l.rect(hx, hy, 17, 4, s["hair"])
        l.rect(hx, hy + 2, 5, 7, s["hair"])

    def details(l):
        for ex in (hx + 9, hx + 13):
            l.rect(ex, hy + 8, 3, 2, c("outline"))
            l.put(ex + 1, hy + 8, c("scarlet"))
        l.rect(hx + 10, hy + 13, 6, 2, c("zombie_dark"))
        l.put(hx + 3, hy + 12, c("zombie_dark"))
        l.put(hx + 5, hy + 15, c("zombie_dark"))
    composite_part(frame, fill, details)


def zombie():
    style = {"skin": c("zombie"), "hair": c("zombie_dark"), "sleeve": c("teal"), "glove": c("zombie"),
             "pants": c("navy"), "boots": c("charcoal"), "torso": c("teal"), "torso_trim": None,
             "belt": None, "chest": "none", "bow_on_back": False}

    frames = [render_figure(p, style, _zombie_head) for p in _walk_poses(True)]
    return frames


# -- skeletons ----------------------------------------------------------------

def _skull(frame, dy, hdx, s):
    hx, hy = CX - 8, HEAD_TOP + dy

    def fill(l):
        l.rounded_rect(hx + 1, hy, 16, 15, 4, s["bone"])
        l.rect(hx + 6, hy + 13, 10, 5, s["bone"])

    def details(l):
        hole = s.get("eye_hole", c("outline"))
        l.rect(hx + 8, hy + 6, 3, 4, hole)
        l.rect(hx + 13, hy + 6, 3, 4, hole)
        if s.get("eye_glow"):
            l.put(hx + 9, hy + 7, s["eye_glow"])
            l.put(hx + 14, hy + 7, s["eye_glow"])
        l.put(hx + 12, hy + 11, hole)
        for tx in range(hx + 7, hx + 16, 2):
            l.vline(tx, hy + 14, hy + 16, shade(s["bone"], -0.45))
    composite_part(frame, fill, details)


def _ribcage(frame, dy, s, pose):
    top = 34 + dy

    def fill(l):
        l.rect(CX - 1, top, 3, 18, s["bone"])
        for i, yy in enumerate(range(top + 2, top + 12, 3)):
            half = 6 - i // 2
            l.rect(CX - half, yy, half * 2 + 1, 2, s["bone"])
        l.rect(CX - 5, top + 15, 11, 3, s["bone"])
    composite_part(frame, fill)


def skeleton(dark):
    if dark:
        style = {"bone": c("charcoal"), "eye_hole": c("black"), "eye_glow": c("scarlet")}
        weapon = "low_sword"
        extra = {"blade": c("iron"), "guard": c("blood"), "grip": c("black")}
    else:
        style = {"bone": c("bone"), "eye_hole": c("outline")}
        weapon = "held_bow"
        extra = {"bow_wood": c("wood")}
    style.update({"sleeve": style["bone"], "glove": style["bone"], "pants": style["bone"],
                  "boots": style["bone"], "torso": style["bone"], "limb_w": 3, "arm_w": 3,
                  "bow_on_back": False})
    style.update(extra)
    frames = []
    for p in _walk_poses(False, weapon=weapon):
        if weapon == "held_bow":
            dy = p["dy"]
            p["back_arm"] = (P(-3, 37 + dy), P(5, 39 + dy), P(12, 40 + dy))
            p["front_arm"] = (P(4, 37 + dy), P(7, 44 + dy), P(10, 41 + dy))
        frame = render_figure(p, style, _skull, torso_fn=_ribcage)
        # Charcoal bones vanish on the near-black back walls of the castle and the
        # dungeons: a cold grey rim keeps the figure's edge.
        frames.append(rimmed(frame, c("steel", 190)) if dark else frame)
    return frames


# -- ender man: three units tall, thin and dark ---------------------------------

def ender_man():
    w, h = 64, 112
    frames = []
    body = c("black")
    limb = shade(c("black"), 0.08)
    eyes = c("ender_eye")
    for i in range(4):
        f = Canvas(w, h)
        cx = 32
        bob = (0, -1, 0, -1)[i]
        stride = (1, 0, -1, 0)[i]
        hip = 58 + bob
        # legs from hip (y 58) to feet (y 111): long and thin
        legs = [((cx - 2, hip), (cx - 2 - 6 * stride, 84), (cx - 2 - 10 * stride, 109)),
                ((cx + 2, hip), (cx + 2 + 6 * stride, 84), (cx + 2 + 10 * stride, 109))]
        for k, leg in enumerate(legs):
            col = shade(limb, -0.3) if k == 0 else limb
            composite_part(f, lambda l, leg=leg, col=col: [l.thick_line(a[0], a[1], b[0], b[1], 4, col)
                                                           for a, b in zip(leg, leg[1:])], shaded=False)
        # long arms hanging to the knees, swinging against the legs
        arms = [((cx - 3, 38 + bob), (cx - 4 + 5 * stride, 60 + bob), (cx - 4 + 8 * stride, 82 + bob)),
                ((cx + 3, 38 + bob), (cx + 4 - 5 * stride, 60 + bob), (cx + 4 - 8 * stride, 82 + bob))]
        composite_part(f, lambda l: [l.thick_line(a[0], a[1], b[0], b[1], 3.4, shade(limb, -0.3))
                                     for a, b in zip(arms[0], arms[0][1:])], shaded=False)

        def torso(l):
            l.rect(cx - 6, 36 + bob, 13, 24, body)
        composite_part(f, torso, shaded=False)

        def head(l):
            l.rect(cx - 8, 16 + bob, 17, 17, body)

        def face(l):
            l.rect(cx - 1, 25 + bob, 4, 2, eyes)
            l.rect(cx + 5, 25 + bob, 4, 2, eyes)
            l.put(cx + 1, 25 + bob, c("white"))
            l.put(cx + 7, 25 + bob, c("white"))
        composite_part(f, head, face, shaded=False)
        composite_part(f, lambda l: [l.thick_line(a[0], a[1], b[0], b[1], 3.4, limb)
                                     for a, b in zip(arms[1], arms[1][1:])], shaded=False)
        # purple motes drifting up around the body
        for k in range(6):
            px = (7 + k * 11 + i * 3) % 56 + 4
            py = (100 - k * 17 - i * 6) % 96 + 10
            f.put(px, py, c("ender_eye", 220))
            if k % 2:
                f.put(px, py - 1, c("violet", 200))
        frames.append(f)
    return frames


# -- wither boss: big, dark, three skulls -----------------------------------------

def wither_boss():
    w, h = 128, 128
    frames = []
    dark = c("black")
    mid = c("charcoal")
    for i in range(3):
        f = Canvas(w, h)
        bob = (0, -2, -1)[i]

        def tail(l):
            for k in range(14):
                t = k / 13.0
                sway = math.sin(t * 3.2 + i * 2.0) * 5 * t
                l.disc(60 + sway - t * 6, 74 + bob + t * 42, 6.5 - t * 4, dark)
        composite_part(f, tail)

        def spine(l):
            l.rect(58, 44 + bob, 9, 36, mid)
            for k in range(4):
                yy = 50 + bob + k * 7
                l.rounded_rect(46 + k, yy, 33 - 2 * k, 4, 1, mid)
        composite_part(f, spine)

        def shoulder(l):
            l.rounded_rect(14, 36 + bob, 100, 10, 3, dark)
        composite_part(f, shoulder)

        def skull(cxs, cys, size, glow_col):
            def fill(l):
                l.rect(cxs - size, cys - size, size * 2 + 1, size * 2 + 1, dark)
                l.rect(cxs - size + 2, cys + size, size * 2 - 3, 3, dark)

            def details(l):
                e = max(2, size // 3)
                ex1, ex2 = cxs - e + 1, cxs + e + 2
                l.rect(ex1 - 1, cys - 2, e, e, glow_col)
                l.rect(ex2 - 1, cys - 2, e, e, glow_col)
                l.put(ex1 - 1, cys - 2, c("white"))
                l.put(ex2 - 1, cys - 2, c("white"))
                for tx in range(cxs - size + 3, cxs + size - 1, 2):
                    l.vline(tx, cys + size - 1, cys + size + 2, c("silver"))
                l.hline(cxs - size + 1, cxs + size - 1, cys - size + 1, shade(dark, 0.35))
            composite_part(f, fill, details)

        eye_col = (c("white"), c("ice"), c("white"))[i]
        skull(28, 30 + bob - (i == 1), 9, c("ice"))
        skull(100, 31 + bob + (i == 2), 9, c("ice"))
        skull(64, 24 + bob, 13, eye_col)
        f = glow(f, c("violet", 110), radius=2)
        frames.append(f)
    return frames


# -- ghast: a floating white cube with tentacles -----------------------------------

def ghast():
    w, h = 112, 128
    frames = []
    body = c("white")
    for i in range(4):
        f = Canvas(w, h)
        bob = (0, -2, -3, -1)[i]
        top = 8 + bob

        def tentacles(l):
            for k in range(9):
                x0 = 20 + k * 9 + (k % 2) * 2
                length = 24 + ((k * 7) % 5) * 4
                prev = (x0, top + 86)
                for s in range(1, 9):
                    t = s / 8.0
                    sway = math.sin(t * 3.0 + i * math.pi / 2 + k) * 3 * t
                    pt = (x0 + sway, top + 86 + t * length)
                    l.thick_line(prev[0], prev[1], pt[0], pt[1], 4 - t * 1.5, shade(body, -0.12))
                    prev = pt
        composite_part(f, tentacles)

        def cube(l):
            l.rounded_rect(12, top, 88, 88, 6, body)

        def face(l):
            # soft grey patches and a darker underside give the cube some volume
            for k in range(14):
                px = 18 + (k * 37) % 72
                py = top + 6 + (k * 23) % 70
                l.rect(px, py, 4 + k % 3, 3, shade(body, -0.07))
            l.rect(13, top + 76, 86, 10, shade(body, -0.12))
            closed = i == 2
            for ex in (34, 60):
                if closed:
                    l.rect(ex, top + 36, 12, 2, c("charcoal"))
                else:
                    l.rect(ex, top + 30, 12, 8, c("charcoal"))
                    l.rect(ex + 2, top + 38, 2, 6, c("ice"))
                    l.rect(ex + 8, top + 38, 2, 4, c("ice"))
            l.rect(40, top + 56, 24, 10, c("charcoal"))
            l.rect(42, top + 58, 20, 6, c("blood"))
        composite_part(f, cube, face)
        frames.append(f)
    return frames


# -- blaze: a floating yellow head with rods orbiting a smoky core ------------------

def blaze():
    w, h = 64, 96
    frames = []
    for i in range(4):
        f = Canvas(w, h)
        bob = (0, -1, -2, -1)[i]
        spin = i * math.pi / 8

        def rods(front):
            def fill(l):
                for ring, (cy, radius) in enumerate(((48, 20), (68, 14))):
                    count = 4
                    for k in range(count):
                        a = spin * (1 if ring == 0 else -1) + k * 2 * math.pi / count
                        depth = math.sin(a)
                        if (depth >= 0) != front:
                            continue
                        x = 32 + math.cos(a) * radius
                        y = cy + bob + depth * 3
                        l.rect(int(x) - 2, int(y) - 7, 5, 14, c("amber") if front else c("orange"))
            return fill
        composite_part(f, rods(False))

        def core(l):
            for k in range(7):
                yy = 34 + bob + k * 7
                r = 6 - k * 0.6
                l.disc(32 + math.sin(k + i) * 2, yy, r + 1.5, c("lava_dark", 150))
                l.disc(32 + math.sin(k + i) * 2, yy, r, c("charcoal", 230))
                l.put(32 + int(math.sin(k * 2 + i) * 3), yy, c("orange"))
        composite_part(f, core, shaded=False, outline=None)

        def head(l):
            l.rect(22, 8 + bob, 21, 20, c("yellow"))

        def face(l):
            l.rect(22, 8 + bob, 21, 4, c("amber"))
            l.rect(22, 24 + bob, 21, 4, c("amber"))
            # angry brows over dark eyes with a hot glint
            l.line(24, 14 + bob, 29, 16 + bob, c("outline"))
            l.line(35, 16 + bob, 40, 14 + bob, c("outline"))
            l.rect(25, 17 + bob, 4, 3, c("outline"))
            l.rect(35, 17 + bob, 4, 3, c("outline"))
            l.put(27, 18 + bob, c("lava_hot"))
            l.put(37, 18 + bob, c("lava_hot"))
            l.rect(28, 23 + bob, 8, 2, c("lava_dark"))
        composite_part(f, head, face)
        composite_part(f, rods(True))
        for k in range(5):
            sx = (9 + k * 13 + i * 5) % 54 + 5
            sy = (90 - k * 15 - i * 7) % 80 + 8
            f.put(sx, sy, c("lava_hot"))
            f.put(sx, sy + 1, c("orange", 200))
        frames.append(f)
    return frames


# name -> (frames facing right, animation, hover above the ground in units). Flyers
# hover: their origin, like a walker's, is the point they chase (the hero's feet), so
# a gap under the art keeps them in the air beside the hero.
KINDS = {
    "zombie": (zombie, "walk", 0.0),
    "enderman": (ender_man, "walk", 0.0),
    "black_skeleton": (lambda: skeleton(True), "walk", 0.0),
    "wither_boss": (wither_boss, "float", 0.5),
    "skeleton": (lambda: skeleton(False), "walk", 0.0),
    "ghast": (ghast, "float", 0.5),
    "blaze": (blaze, "float", 0.5),
}


def feet_pivot(frames, hover=0.0, ppu=32):
    """Pivot at the bottom centre of the lowest opaque pixel of all frames, lowered
    by `hover` units below it (a negative y when hovering)."""
    w, h = frames[0].width, frames[0].height
    bottom = max(f.opaque_bounds()[3] for f in frames)
    return (0.5, (h - 1 - bottom - hover * ppu) / h)


def all_enemies():
    """name -> (frames facing left, frame names, pivot)."""
    out = {}
    for name, (draw, animation, hover) in KINDS.items():
        frames = [f.flipped() for f in draw()]
        names = [f"{animation}{i}" for i in range(len(frames))]
        out[name] = (frames, names, feet_pivot(frames, hover))
    return out


def main():
    import os
    from pixel import save_sheet
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art", "enemies")
    for name, (frames, names, pivot) in all_enemies().items():
        save_sheet(frames, names, pivot, os.path.normpath(os.path.join(root, name + ".png")))


if __name__ == "__main__":
    main()
