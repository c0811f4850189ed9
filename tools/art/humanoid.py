"""A posable two-legged figure facing right, used by the hero skins and the
walking enemies. Frame 80 x 80 pixels; the body is 64 px (2 units) tall from
the top of the head (y 16) to the soles (y 79), centred on x 40."""

import math

from pixel import Canvas, shade
from palette import c
from layers import composite_part

FRAME_W = 80
FRAME_H = 80
CX = 40
HEAD_TOP = 16
SHOULDER_Y = 37
HIP_Y = 51


def P(dx, y):
    return (CX + dx, y)


# ---------------------------------------------------------------------------
# Poses: limb joints as (x, y) in frame pixels; "back" is the far side.
# ---------------------------------------------------------------------------

def _pose(dy=0, back_leg=None, front_leg=None, back_arm=None, front_arm=None,
          cape=0.0, weapon="rest", head_dx=0):
    return {
        "dy": dy, "head_dx": head_dx,
        "back_leg": back_leg, "front_leg": front_leg,
        "back_arm": back_arm, "front_arm": front_arm,
        "cape": cape, "weapon": weapon,
    }


def _stand_legs(dy=0):
    return ((P(-3, HIP_Y + dy), P(-4, 64), P(-4, 76)),
            (P(3, HIP_Y + dy), P(3, 64), P(3, 76)))


def pose_table():
    """The 14 frames of a hero sheet, in sheet order."""
    poses = []
    # idle 0-1: a slow breath (second frame one pixel lower)
    for dy in (0, 1):
        bl, fl = _stand_legs(dy)
        poses.append(_pose(dy, bl, fl,
                           back_arm=(P(-4, SHOULDER_Y + dy), P(-6, 44 + dy), P(-5, 50 + dy)),
                           front_arm=(P(4, SHOULDER_Y + dy), P(6, 44 + dy), P(9, 48 + dy)),
                           cape=0.0))
    # run 2-5: contact, pass, contact (other leg), pass
    run = [
        (0, (P(-2, HIP_Y), P(-8, 61), P(-14, 71)), (P(2, HIP_Y), P(8, 62), P(11, 76)),
         (P(-4, 37), P(0, 43), P(5, 47)), (P(4, 37), P(-1, 44), P(-5, 50))),
        (-1, (P(-2, HIP_Y - 1), P(3, 60), P(-1, 68)), (P(2, HIP_Y - 1), P(1, 63), P(0, 75)),
         (P(-4, 36), P(-3, 43), P(-1, 49)), (P(4, 36), P(4, 43), P(6, 48))),
        (0, (P(-2, HIP_Y), P(5, 62), P(9, 76)), (P(2, HIP_Y), P(-5, 61), P(-12, 70)),
         (P(-4, 37), P(-8, 43), P(-11, 47)), (P(4, 37), P(9, 42), P(13, 45))),
        (-1, (P(-2, HIP_Y - 1), P(-1, 63), P(-2, 75)), (P(2, HIP_Y - 1), P(7, 59), P(3, 67)),
         (P(-4, 36), P(-4, 43), P(-3, 49)), (P(4, 36), P(5, 43), P(7, 48))),
    ]
    for dy, bl, fl, ba, fa in run:
        ba = tuple((x, y + dy) for x, y in ba)
        fa = tuple((x, y + dy) for x, y in fa)
        poses.append(_pose(dy, bl, fl, ba, fa, cape=1.0))
    # jump 6: knees tucked, arms up
    poses.append(_pose(-2, (P(-3, HIP_Y - 2), P(-1, 60), P(-7, 68)),
                       (P(3, HIP_Y - 2), P(9, 57), P(6, 67)),
                       back_arm=(P(-4, 35), P(-9, 30), P(-12, 25)),
                       front_arm=(P(4, 35), P(10, 31), P(13, 27)), cape=-1.0))
    # crouch 7: a deep squat, low enough to pass under a one-tile ceiling: the body
    # drops 24 px, the knees fold up in front and the head leans forward
    dy = 24
    poses.append(_pose(dy, (P(-3, HIP_Y + dy), P(5, 70), P(-2, 77)),
                       (P(3, HIP_Y + dy), P(12, 69), P(8, 77)),
                       back_arm=(P(-4, SHOULDER_Y + dy), P(2, 66), P(7, 70)),
                       front_arm=(P(4, SHOULDER_Y + dy), P(10, 65), P(15, 67)), cape=0.3,
                       head_dx=3))
    # sword 8-10: wind-up, cut, follow-through
    bl, fl = ((P(-3, HIP_Y), P(-7, 64), P(-10, 76)), (P(3, HIP_Y), P(7, 63), P(9, 76)))
    poses.append(_pose(0, bl, fl, back_arm=(P(-4, 37), P(-7, 43), P(-6, 49)),
                       front_arm=(P(4, 37), P(1, 30), P(-3, 25)), cape=0.2, weapon="swing0"))
    poses.append(_pose(0, bl, fl, back_arm=(P(-4, 37), P(-8, 42), P(-10, 46)),
                       front_arm=(P(4, 37), P(10, 33), P(15, 30)), cape=0.5, weapon="swing1"))
    poses.append(_pose(1, bl, fl, back_arm=(P(-4, 38), P(-9, 42), P(-12, 44)),
                       front_arm=(P(4, 38), P(11, 43), P(15, 48)), cape=0.6, weapon="swing2"))
    # bow 11-13: raise, draw, release (far arm holds the bow, near arm draws)
    bl, fl = ((P(-3, HIP_Y), P(-6, 64), P(-8, 76)), (P(3, HIP_Y), P(6, 64), P(8, 76)))
    poses.append(_pose(0, bl, fl, back_arm=(P(-3, 37), P(5, 38), P(13, 38)),
                       front_arm=(P(4, 37), P(9, 41), P(12, 40)), cape=0.1, weapon="bow0"))
    poses.append(_pose(0, bl, fl, back_arm=(P(-3, 37), P(5, 38), P(14, 38)),
                       front_arm=(P(4, 37), P(-2, 41), P(2, 37)), cape=0.1, weapon="bow1"))
    poses.append(_pose(0, bl, fl, back_arm=(P(-3, 37), P(5, 38), P(14, 38)),
                       front_arm=(P(4, 37), P(-3, 40), P(-5, 35)), cape=0.3, weapon="bow2"))
    return poses


# ---------------------------------------------------------------------------
# Drawing
# ---------------------------------------------------------------------------

def limb(layer, joints, width, colour):
    for (ax, ay), (bx, by) in zip(joints, joints[1:]):
        layer.thick_line(ax, ay, bx, by, width, colour)


def draw_boot(layer, ankle, colour, toe=1):
    ax, ay = ankle
    layer.rounded_rect(ax - 3, ay - 3, 8 + toe, 6, 1, colour)


def draw_sword(layer, hand, angle_deg, style):
    """A sword gripped at hand, pointing along angle (0 = +x, 90 = down)."""
    a = math.radians(angle_deg)
    dx, dy = math.cos(a), math.sin(a)
    px, py = -dy, dx
    hx, hy = hand
    length = style.get("sword_len", 19)
    blade = style.get("blade", c("silver"))
    base = 4
    pts = [(hx + dx * base + px * 1.6, hy + dy * base + py * 1.6),
           (hx + dx * (base + length - 3) + px * 1.6, hy + dy * (base + length - 3) + py * 1.6),
           (hx + dx * (base + length), hy + dy * (base + length)),
           (hx + dx * (base + length - 3) - px * 1.6, hy + dy * (base + length - 3) - py * 1.6),
           (hx + dx * base - px * 1.6, hy + dy * base - py * 1.6)]
    layer.polygon(pts, blade)
    layer.line(hx + dx * (base + 1), hy + dy * (base + 1),
               hx + dx * (base + length - 3), hy + dy * (base + length - 3), shade(blade, 0.45))
    guard = style.get("guard", c("gold"))
    layer.thick_line(hx + dx * 3 + px * 4, hy + dy * 3 + py * 4,
                     hx + dx * 3 - px * 4, hy + dy * 3 - py * 4, 2, guard)
    grip = style.get("grip", c("leather"))
    layer.thick_line(hx - dx * 3, hy - dy * 3, hx + dx * 2, hy + dy * 2, 2, grip)
    layer.disc(hx - dx * 4, hy - dy * 4, 1.2, guard)


def draw_bow(layer, hand, drawn, style, with_arrow):
    """Bow held vertically at hand; drawn = how far the string is pulled (px)."""
    hx, hy = hand
    wood = style.get("bow_wood", c("wood"))
    top = (hx - 2, hy - 14)
    bottom = (hx - 2, hy + 14)
    prev = top
    for i in range(1, 15):
        t = i / 14.0
        y = top[1] + (bottom[1] - top[1]) * t
        x = hx - 2 + math.sin(t * math.pi) * 6
        layer.thick_line(prev[0], prev[1], x, y, 2.2, wood)
        prev = (x, y)
    layer.rect(hx + 2, hy - 2, 3, 5, shade(wood, -0.3))
    return top, bottom


def draw_string(frame, top, bottom, pull):
    string = c("white", 230)
    if pull is None:
        frame.line(top[0], top[1], bottom[0], bottom[1], string)
    else:
        frame.line(top[0], top[1], pull[0], pull[1], string)
        frame.line(pull[0], pull[1], bottom[0], bottom[1], string)


def draw_arrow(layer, tail, head_x, style=None):
    x0, y = tail
    layer.line(x0, y, head_x - 3, y, c("wood_light"))
    layer.polygon([(head_x - 4, y - 2), (head_x + 1, y), (head_x - 4, y + 2.9)], c("silver"))
    layer.line(x0, y - 1, x0 + 3, y - 1, c("white"))
    layer.line(x0, y + 1, x0 + 3, y + 1, c("white"))


def draw_swoosh(frame, centre, radius, start_deg, end_deg, colour):
    cx, cy = centre
    steps = 40
    for i in range(steps + 1):
        t = i / steps
        a = math.radians(start_deg + (end_deg - start_deg) * t)
        alpha = int(colour[3] * (0.15 + 0.85 * t))
        thick = 1 + int(4 * t)
        for k in range(thick):
            r = radius - k
            frame.put(round(cx + math.cos(a) * r), round(cy + math.sin(a) * r), colour[:3] + (alpha,))


def draw_cape(layer, dy, flow, style):
    """Cape hanging from the shoulders, blown back (left) by flow 0..1 or up by -1."""
    top_y = 35 + dy
    if flow >= 0:
        sway = flow * 9
        pts = [P(-6, top_y), P(2, top_y), P(-2 - sway * 0.6, 68 + dy - flow * 6),
               P(-9 - sway, 70 + dy - flow * 10), P(-11 - sway, 66 + dy - flow * 11)]
    else:
        pts = [P(-6, top_y), P(2, top_y), P(-4, top_y + 18), P(-10, top_y + 12), P(-12, top_y - 2)]
    layer.polygon(pts, style["cape"])


def render_figure(pose, style, head_fn, torso_fn=None, extra_fn=None):
    """Draw one frame of a figure: style holds colours, head_fn draws head+gear."""
    frame = Canvas(FRAME_W, FRAME_H)
    dy = pose["dy"]
    limb_w = style.get("limb_w", 6)
    arm_w = style.get("arm_w", 5)
    back_shade = -0.28

    if style.get("cape") is not None:
        composite_part(frame, lambda l: draw_cape(l, dy, pose["cape"], style),
                       details=(lambda l: style["cape_detail"](l, dy)) if style.get("cape_detail") else None)

    weapon = pose["weapon"]
    if style.get("bow_on_back", True) and not weapon.startswith("bow"):
        composite_part(frame, lambda l: _back_bow(l, dy, style))

    # far limbs, darker
    ba = pose["back_arm"]
    bow_frame = weapon.startswith("bow")
    if weapon == "held_bow":
        bow_frame = True
        weapon = "bow0"
    sleeve = style["sleeve"]
    if not bow_frame:
        composite_part(frame, lambda l: (limb(l, ba, arm_w, shade(sleeve, back_shade)),
                                         l.disc(ba[2][0], ba[2][1], 2.6, shade(style["glove"], back_shade))))
    bl = pose["back_leg"]
    composite_part(frame, lambda l: (limb(l, bl, limb_w, shade(style["pants"], back_shade)),
                                     draw_boot(l, bl[2], shade(style["boots"], back_shade))))
    fl = pose["front_leg"]
    composite_part(frame, lambda l: (limb(l, fl, limb_w, style["pants"]),
                                     draw_boot(l, fl[2], style["boots"])),
                   details=(lambda l: style["leg_detail"](l, fl)) if style.get("leg_detail") else None)

    if bow_frame:
        # the far arm reaches past the body to hold the bow out front
        composite_part(frame, lambda l: (limb(l, ba, arm_w, shade(sleeve, back_shade)),))

    (torso_fn or default_torso)(frame, dy, style, pose)
    head_fn(frame, dy + 0, pose.get("head_dx", 0), style)

    if bow_frame:
        hand = ba[2]
        stage = int(weapon[-1])
        holder = {}

        def bow_layer(l):
            holder["tips"] = draw_bow(l, hand, 0, style, False)
            l.disc(hand[0], hand[1], 2.6, shade(style["glove"], back_shade))
        composite_part(frame, bow_layer)
        top, bottom = holder["tips"]
        fa = pose["front_arm"]
        if stage == 1:
            draw_string(frame, top, bottom, fa[2])
            composite_part(frame, lambda l: draw_arrow(l, (fa[2][0] - 1, fa[2][1]), hand[0] + 8),
                           shaded=False)
        else:
            draw_string(frame, top, bottom, None)
    elif weapon == "rest":
        composite_part(frame, lambda l: draw_sword(l, pose["front_arm"][2], -58, style))
    elif weapon == "low_sword":
        composite_part(frame, lambda l: draw_sword(l, pose["front_arm"][2], 20, style))
    elif weapon == "swing0":
        composite_part(frame, lambda l: draw_sword(l, pose["front_arm"][2], -125, style))
    elif weapon == "swing1":
        draw_swoosh(frame, P(4, 37), 30, -110, -25, c("white", 170))
        composite_part(frame, lambda l: draw_sword(l, pose["front_arm"][2], -20, style))
    elif weapon == "swing2":
        draw_swoosh(frame, P(4, 38), 29, -60, 45, c("white", 190))
        composite_part(frame, lambda l: draw_sword(l, pose["front_arm"][2], 35, style))

    fa = pose["front_arm"]
    composite_part(frame, lambda l: (limb(l, fa, arm_w, sleeve), l.disc(fa[2][0], fa[2][1], 2.6, style["glove"])))
    if style.get("pauldron") is not None:
        size = style.get("pauldron_size", 4)
        sx, sy = fa[0][0] - 1, fa[0][1] - 1

        def pauldron(l):
            l.ellipse(sx, sy, size, size - 1.5, style["pauldron"])
            if style.get("pauldron_spikes"):
                l.polygon([(sx - 3, sy - 2), (sx - 1, sy - size - 3), (sx + 1, sy - 2)], style["pauldron"])
                l.polygon([(sx + 1, sy - 2), (sx + 4, sy - size - 1), (sx + 4, sy)], style["pauldron"])

        composite_part(frame, pauldron,
                       details=lambda l: l.hline(sx - size + 2, sx + size - 2, sy + size - 3,
                                                 style.get("pauldron_trim", shade(style["pauldron"], -0.3))))
    if extra_fn:
        extra_fn(frame, pose, style)
    return frame


def _back_bow(layer, dy, style):
    wood = style.get("bow_wood", c("wood"))
    prev = None
    for i in range(13):
        t = i / 12.0
        x = CX - 8 - math.sin(t * math.pi) * 4 + t * 4
        y = 31 + dy + t * 24
        if prev:
            layer.thick_line(prev[0], prev[1], x, y, 2, wood)
        prev = (x, y)


def default_torso(frame, dy, style, pose):
    top = 34 + dy

    def fill(l):
        if style.get("robe"):
            l.polygon([P(-7, top), P(7, top), P(10, 66 + dy), P(-10, 66 + dy)], style["torso"])
        else:
            l.rounded_rect(CX - 7, top, 15, 18, 2, style["torso"])

    def details(l):
        trim = style.get("torso_trim")
        kind = style.get("chest", "tunic")
        if kind == "tunic" and trim:
            l.vline(CX + 2, top + 1, top + 13, trim)
        elif kind == "plate":
            l.rect(CX - 4, top + 3, 9, 8, shade(style["torso"], 0.18))
            l.hline(CX - 4, CX + 4, top + 11, shade(style["torso"], -0.3))
            if trim:
                l.vline(CX + 1, top + 2, top + 11, trim)
        elif kind == "stripes":
            for yy in range(top + 2, top + 14, 3):
                l.hline(CX - 6, CX + 7, yy, trim or c("white"))
        elif kind == "robe" and trim:
            l.vline(CX + 3, top + 2, 65 + dy, trim)
            l.hline(CX - 9, CX + 9, 64 + dy, trim)
        elif kind == "vest" and trim:
            l.rect(CX - 1, top + 1, 4, 12, trim)
        elif kind == "bolts":
            for bx, by in ((CX - 5, top + 2), (CX + 5, top + 2), (CX - 5, top + 11), (CX + 5, top + 11)):
                l.put(bx, by, c("outline"))
            l.rect(CX - 2, top + 4, 6, 5, trim or c("sky_blue"))
        if style.get("gem"):
            l.rect(CX, top + 5, 3, 3, style["gem"])
            l.put(CX, top + 5, c("white"))
        belt = style.get("belt")
        if belt is not None and not style.get("robe"):
            l.rect(CX - 7, top + 13, 15, 3, belt)
            l.rect(CX + 1, top + 13, 3, 3, style.get("buckle", c("gold")))

    composite_part(frame, fill, details)
