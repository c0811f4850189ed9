"""The 19 hero skins. Each is a style (colours, head gear, extras) for the
shared figure in humanoid.py; every sheet has the same 14 frames."""

import math

from pixel import shade
from palette import c
from layers import composite_part, glow
from humanoid import CX, HEAD_TOP, pose_table, render_figure

ANIMATIONS = {
    "idle": [0, 1],
    "run": [2, 3, 4, 5],
    "jump": [6],
    "crouch": [7],
    "sword": [8, 9, 10],
    "bow": [11, 12, 13],
}

# ---------------------------------------------------------------------------
# Heads: a face, then the skin's head gear as its own outlined part.
# ---------------------------------------------------------------------------


def _face(frame, hx, hy, style, hair=True, beard=None, patch=False, mask=None):
    def fill(l):
        l.rounded_rect(hx, hy + 1, 17, 17, 4, style["skin"])
        if hair:
            l.rounded_rect(hx, hy, 17, 6, 3, style["hair"])
            l.rect(hx, hy + 2, 6, 10, style["hair"])
            l.rect(hx + 11, hy + 5, 3, 1, style["hair"])
        if beard:
            l.rounded_rect(hx + 5, hy + 12, 13, 8, 3, beard)

    def details(l):
        eye = style.get("eye", c("outline"))
        ey = hy + 8
        for ex in (hx + 10, hx + 14):
            l.rect(ex, ey, 2, 3, eye)
            l.put(ex, ey, c("white"))
        if patch:
            l.rect(hx + 13, ey - 1, 4, 4, c("outline"))
            l.line(hx + 6, hy + 5, hx + 16, ey - 1, c("outline"))
        if mask is not None:
            l.rect(hx + 5, hy + 12, 12, 6, mask)
        elif beard is None:
            l.hline(hx + 12, hx + 14, hy + 14, style.get("mouth", c("skin_deep")))
        if style.get("blush"):
            l.put(hx + 9, hy + 12, c("scarlet", 160))

    composite_part(frame, fill, details)


def _open_helm(l, hx, hy, col, nose=False):
    l.rounded_rect(hx - 1, hy - 2, 19, 9, 4, col)
    l.rect(hx - 1, hy + 2, 5, 11, col)
    l.rect(hx - 2, hy + 5, 21, 2, shade(col, -0.15))
    if nose:
        l.rect(hx + 14, hy + 5, 2, 7, col)


def _full_helm(l, hx, hy, col):
    l.rounded_rect(hx - 1, hy - 1, 19, 19, 5, col)


def _visor(l, hx, hy, col):
    l.rect(hx + 7, hy + 7, 11, 2, col)
    l.rect(hx + 12, hy + 7, 2, 7, col)


def _plume(frame, hx, hy, col, tall=8):
    def fill(l):
        for i in range(tall):
            t = i / max(1, tall - 1)
            l.disc(hx + 8 - t * 9, hy - 3 - math.sin(t * 2.2) * tall * 0.9, 3 - t * 1.2, col)
    composite_part(frame, fill)


def head_knight(frame, dy, hdx, s):
    hx, hy = CX - 8 + hdx, HEAD_TOP + dy
    _face(frame, hx, hy, s, hair=False)
    def details(l):
        l.hline(hx + 1, hx + 15, hy - 1, shade(s["helm"], 0.35))
        if s.get("helm_trim"):
            l.rect(hx - 2, hy + 5, 21, 2, s["helm_trim"])
            l.vline(hx + 8, hy - 1, hy + 4, s["helm_trim"])
        for rx in (hx + 1, hx + 15):
            l.put(rx, hy + 5, shade(s["helm"], 0.5))
    composite_part(frame, lambda l: _open_helm(l, hx, hy, s["helm"], nose=s.get("nose", False)), details)
    if s.get("plume") is not None:
        _plume(frame, hx, hy, s["plume"], s.get("plume_len", 8))


def head_full(frame, dy, hdx, s):
    hx, hy = CX - 8 + hdx, HEAD_TOP + dy
    if s.get("plume") is not None:
        _plume(frame, hx, hy, s["plume"], s.get("plume_len", 9))

    def fill(l):
        _full_helm(l, hx, hy, s["helm"])
        gear = s.get("helm_extra")
        if gear == "spikes":
            for i, sx in enumerate((hx + 2, hx + 7, hx + 12)):
                l.polygon([(sx, hy - 1), (sx + 2, hy - 8 + (i == 1) * -2), (sx + 4, hy - 1)], s["helm"])
        elif gear == "crest":
            l.polygon([(hx + 1, hy - 1), (hx + 6, hy - 8), (hx + 15, hy - 6), (hx + 14, hy - 1)], s["crest"])
        elif gear == "crown":
            for sx in (hx + 1, hx + 7, hx + 13):
                l.polygon([(sx - 1, hy), (sx + 1.5, hy - 6), (sx + 4, hy)], s["crest"])
            l.rect(hx - 1, hy - 1, 19, 3, s["crest"])
        elif gear == "horns_dark":
            l.polygon([(hx + 1, hy + 1), (hx - 5, hy - 6), (hx - 3, hy - 8), (hx + 4, hy - 1)], s["crest"])
            l.polygon([(hx + 12, hy - 1), (hx + 17, hy - 9), (hx + 19, hy - 7), (hx + 16, hy + 1)], s["crest"])

    def details(l):
        _visor(l, hx, hy, s.get("visor", c("outline")))
        l.hline(hx + 2, hx + 14, hy - 1, shade(s["helm"], 0.4))
        if s.get("helm_trim"):
            l.vline(hx + 7, hy - 1, hy + 7, s["helm_trim"])
            l.hline(hx, hx + 16, hy + 11, s["helm_trim"])
        if s.get("helm_extra") == "crown":
            for gx in (hx + 2, hx + 8, hx + 14):
                l.rect(gx, hy, 2, 1, c("red"))
    composite_part(frame, fill, details)
    if s.get("wings"):
        def wing(l):
            for i in range(4):
                l.polygon([(hx + 1, hy + 3 + i), (hx - 6 - i * 2, hy - 4 + i * 3),
                           (hx - 3 - i * 2, hy + 1 + i * 3)], s["wings"])
        composite_part(frame, wing)


def head_wizard(frame, dy, hdx, s):
    hx, hy = CX - 8 + hdx, HEAD_TOP + dy
    _face(frame, hx, hy, s, hair=True, beard=s.get("beard"))

    def hat(l):
        l.polygon([(hx - 4, hy + 3), (hx + 21, hy + 3), (hx + 17, hy), (hx - 1, hy)], s["hat"])
        l.polygon([(hx + 1, hy + 1), (hx + 15, hy + 1), (hx + 5, hy - 14), (hx - 3, hy - 15)], s["hat"])

    def stars(l):
        star = s.get("hat_trim", c("yellow"))
        for sx, sy in ((hx + 4, hy - 6), (hx + 9, hy - 2), (hx + 2, hy - 11)):
            l.put(sx, sy, star)
            l.put(sx - 1, sy, star)
            l.put(sx + 1, sy, star)
            l.put(sx, sy - 1, star)
            l.put(sx, sy + 1, star)
        l.hline(hx - 2, hx + 18, hy + 1, s.get("band", shade(s["hat"], -0.3)))
    composite_part(frame, hat, stars)


def head_tricorn(frame, dy, hdx, s):
    hx, hy = CX - 8 + hdx, HEAD_TOP + dy
    _face(frame, hx, hy, s, hair=False, patch=True)

    def hat(l):
        l.rect(hx, hy + 1, 17, 4, s["bandana"])
        l.polygon([(hx - 5, hy + 2), (hx + 3, hy - 4), (hx + 8, hy - 7), (hx + 14, hy - 4), (hx + 22, hy + 1),
                   (hx + 14, hy - 1), (hx + 3, hy - 1)], s["hat"])
        l.rounded_rect(hx + 1, hy - 7, 15, 7, 3, s["hat"])

    def trim(l):
        l.line(hx - 4, hy + 1, hx + 3, hy - 3, c("gold"))
        l.line(hx + 14, hy - 3, hx + 21, hy + 0, c("gold"))
        l.rect(hx + 7, hy - 5, 3, 3, c("white"))
        l.put(hx + 8, hy - 4, c("outline"))
    composite_part(frame, hat, trim)


def head_ninja(frame, dy, hdx, s):
    hx, hy = CX - 8 + hdx, HEAD_TOP + dy

    def fill(l):
        l.rounded_rect(hx, hy, 17, 18, 4, s["hood"])
        l.rect(hx + 7, hy + 6, 10, 6, s["skin"])

    def details(l):
        for ex in (hx + 10, hx + 14):
            l.rect(ex, hy + 8, 2, 2, c("outline"))
        l.rect(hx, hy + 3, 17, 3, s["band"])
    composite_part(frame, fill, details)

    def tails(l):
        l.thick_line(hx + 1, hy + 4, hx - 7, hy + 3, 2, s["band"])
        l.thick_line(hx + 1, hy + 5, hx - 6, hy + 8, 2, s["band"])
    composite_part(frame, tails)


def head_robot(frame, dy, hdx, s):
    hx, hy = CX - 9 + hdx, HEAD_TOP + dy

    def fill(l):
        l.rect(hx + 8, hy - 7, 2, 6, s["helm"])
        l.disc(hx + 9, hy - 8, 2, c("scarlet"))
        l.rect(hx, hy, 19, 17, s["helm"])
        l.rect(hx - 2, hy + 6, 2, 6, shade(s["helm"], -0.3))

    def details(l):
        l.rect(hx + 8, hy + 6, 10, 5, c("outline"))
        l.rect(hx + 9, hy + 7, 3, 3, s["visor"])
        l.rect(hx + 14, hy + 7, 3, 3, s["visor"])
        for gx in range(hx + 9, hx + 18, 2):
            l.put(gx, hy + 13, c("outline"))
        l.put(hx + 2, hy + 2, c("white"))
    composite_part(frame, fill, details)


def head_pumpkin(frame, dy, hdx, s):
    hx, hy = CX - 10 + hdx, HEAD_TOP + dy - 1

    def fill(l):
        l.rect(hx + 9, hy - 4, 3, 5, c("moss"))
        l.ellipse(hx + 10, hy + 10, 11, 9.5, s["pumpkin"])

    def details(l):
        for gx in (hx + 5, hx + 10, hx + 15):
            l.vline(gx, hy + 3, hy + 17, shade(s["pumpkin"], -0.22))
        glowc = c("yellow")
        l.polygon([(hx + 11, hy + 9), (hx + 13, hy + 5), (hx + 15, hy + 9)], glowc)
        l.polygon([(hx + 15.5, hy + 9), (hx + 17.5, hy + 5), (hx + 19.5, hy + 9)], glowc)
        l.polygon([(hx + 10, hy + 13), (hx + 20, hy + 13), (hx + 18, hy + 16), (hx + 12, hy + 16)], glowc)
        l.put(hx + 13, hy + 13, s["pumpkin"])
        l.put(hx + 17, hy + 13, s["pumpkin"])
    composite_part(frame, fill, details)


def head_viking(frame, dy, hdx, s):
    hx, hy = CX - 8 + hdx, HEAD_TOP + dy
    _face(frame, hx, hy, s, hair=True, beard=s["beard"])

    def helm(l):
        l.polygon([(hx + 2, hy + 1), (hx - 4, hy - 6), (hx - 3, hy - 10), (hx + 5, hy - 1)], c("bone"))
        l.polygon([(hx + 12, hy - 1), (hx + 19, hy - 8), (hx + 20, hy - 4), (hx + 16, hy + 2)], c("bone"))
        l.rounded_rect(hx - 1, hy - 3, 19, 9, 4, s["helm"])

    def band(l):
        l.rect(hx - 1, hy + 3, 19, 2, c("bronze"))
        l.vline(hx + 8, hy - 2, hy + 3, c("bronze"))
    composite_part(frame, helm, band)


def head_crown(frame, dy, hdx, s):
    hx, hy = CX - 8 + hdx, HEAD_TOP + dy
    _face(frame, hx, hy, s, hair=True)

    def crown(l):
        l.rect(hx, hy - 2, 17, 3, s["crest"])
        for sx in (hx + 1, hx + 6, hx + 11, hx + 15):
            l.polygon([(sx - 1.5, hy - 1), (sx, hy - 8), (sx + 1.5, hy - 1)], s["crest"])
    composite_part(frame, crown)


def head_widehat(frame, dy, hdx, s):
    hx, hy = CX - 8 + hdx, HEAD_TOP + dy
    _face(frame, hx, hy, s, hair=True)

    def hat(l):
        l.rounded_rect(hx - 5, hy + 1, 28, 4, 2, s["hat"])
        l.rounded_rect(hx + 1, hy - 6, 15, 9, 3, s["hat"])

    def band(l):
        l.rect(hx + 1, hy - 1, 15, 2, s["band"])
    composite_part(frame, hat, band)


def head_frog(frame, dy, hdx, s):
    hx, hy = CX - 8 + hdx, HEAD_TOP + dy

    def hood(l):
        l.rounded_rect(hx - 1, hy - 1, 19, 20, 6, s["hood"])
        l.disc(hx + 4, hy - 2, 4, s["hood"])
        l.disc(hx + 13, hy - 2, 4, s["hood"])
        l.rounded_rect(hx + 5, hy + 5, 12, 12, 3, s["skin"])

    def details(l):
        for ex in (hx + 4, hx + 13):
            l.disc(ex, hy - 2, 2.2, c("white"))
            l.rect(ex, hy - 2, 2, 2, c("outline"))
        for ex in (hx + 9, hx + 13):
            l.rect(ex, hy + 8, 2, 3, c("outline"))
        l.hline(hx + 9, hx + 15, hy + 14, s.get("mouth", c("skin_deep")))
        l.put(hx + 7, hy + 12, c("scarlet", 170))
    composite_part(frame, hood, details)


def head_astro(frame, dy, hdx, s):
    hx, hy = CX - 8 + hdx, HEAD_TOP + dy
    _face(frame, hx, hy + 1, s, hair=True)

    def bubble(l):
        l.ring(hx + 8, hy + 9, 13.2, 12.2, c("outline"))
        l.disc(hx + 8, hy + 9, 12, c("ice", 60))
        l.ring(hx + 8, hy + 9, 12.2, 11.2, c("white", 200))
        l.line(hx + 11, hy - 1, hx + 16, hy + 2, c("white", 230))
        l.put(hx + 18, hy + 4, c("white", 230))
        l.rect(hx - 1, hy + 18, 19, 3, s["trim"])
    composite_part(frame, bubble, shaded=False, outline=None)


def head_jester(frame, dy, hdx, s):
    hx, hy = CX - 8 + hdx, HEAD_TOP + dy
    _face(frame, hx, hy, s, hair=False)

    def hat(l):
        l.rounded_rect(hx - 1, hy - 3, 19, 8, 3, s["hat_a"])
        l.polygon([(hx - 1, hy + 2), (hx - 8, hy - 8), (hx - 10, hy + 4), (hx + 6, hy + 2)], s["hat_a"])
        l.polygon([(hx + 8, hy - 2), (hx + 17, hy - 11), (hx + 22, hy - 5), (hx + 17, hy + 2)], s["hat_b"])

    def bells(l):
        l.disc(hx - 10, hy + 5, 2, c("yellow"))
        l.disc(hx + 22, hy - 5, 2, c("yellow"))
        l.rect(hx - 1, hy + 3, 19, 2, c("white"))
    composite_part(frame, hat, bells)


# ---------------------------------------------------------------------------
# Skins
# ---------------------------------------------------------------------------

def _style(**kw):
    base = {
        "skin": c("skin"), "hair": c("hair_brown"), "sleeve": c("blue"), "glove": c("leather"),
        "pants": c("leather"), "boots": c("wood_dark"), "belt": c("leather"), "torso": c("blue"),
        "torso_trim": c("gold"), "chest": "tunic", "cape": None, "pauldron": None,
        "blade": c("silver"), "guard": c("gold"), "grip": c("leather"), "bow_wood": c("wood"),
    }
    base.update(kw)
    return base


def _knee_plates(col):
    def draw(l, leg):
        kx, ky = leg[1]
        l.rect(kx - 2, ky - 2, 5, 4, col)
    return draw


SKINS = [
    # 1: the default hero, a young knight in a blue tunic
    ("knight", head_knight, _style(helm=c("steel"), nose=True)),
    # 2 (stronger): steel guard with a red plume and cape
    ("red_guard", head_knight, _style(
        helm=c("silver"), plume=c("scarlet"), nose=True, torso=c("steel"), torso_trim=c("red"), chest="plate",
        sleeve=c("iron"), glove=c("steel"), pants=c("iron"), boots=c("charcoal"), belt=c("blood"),
        cape=c("red"), pauldron=c("silver"), pauldron_size=4, leg_detail=_knee_plates(c("silver")))),
    # 3 (stronger): bronze warden in chain mail
    ("bronze_warden", head_knight, _style(
        helm=c("bronze"), helm_trim=c("gold"), nose=True, torso=c("steel"), torso_trim=c("bronze"), chest="plate",
        sleeve=c("steel"), glove=c("bronze_dark"), pants=c("leather"), boots=c("bronze_dark"),
        belt=c("bronze_dark"), pauldron=c("bronze"), pauldron_size=3, cape=c("teal"),
        guard=c("bronze"))),
    # 4 (stronger): silver paladin with a winged helm and blue cape
    ("silver_paladin", head_full, _style(
        helm=c("silver"), wings=c("white"), visor=c("navy"), torso=c("silver"), torso_trim=c("sky_blue"),
        chest="plate", sleeve=c("steel"), glove=c("silver"), pants=c("steel"), boots=c("iron"),
        belt=c("navy"), cape=c("blue"), pauldron=c("silver"), pauldron_size=5, blade=c("ice"),
        leg_detail=_knee_plates(c("silver")))),
    # 5: wizard with a starry hat and beard
    ("wizard", head_wizard, _style(
        hat=c("purple"), hair=c("hair_white"), beard=c("hair_white"), torso=c("violet"),
        torso_trim=c("yellow"), chest="robe", robe=True, sleeve=c("violet"), glove=c("skin"),
        pants=c("purple"), boots=c("charcoal"), belt=None)),
    # 6 (stronger): iron warlord, spiked helm, purple cape
    ("iron_warlord", head_full, _style(
        helm=c("iron"), helm_extra="spikes", visor=c("outline"), torso=c("iron"), torso_trim=c("violet"),
        chest="plate", sleeve=c("charcoal"), glove=c("iron"), pants=c("charcoal"), boots=c("black"),
        belt=c("purple"), cape=c("purple"), pauldron=c("iron"), pauldron_size=5, blade=c("steel"),
        leg_detail=_knee_plates(c("iron")))),
    # 7 (stronger): obsidian knight, red-glowing visor, horned helm
    ("obsidian_knight", head_full, _style(
        helm=c("charcoal"), helm_extra="horns_dark", crest=c("bone"), visor=c("scarlet"), torso=c("charcoal"),
        torso_trim=c("scarlet"), chest="plate", sleeve=c("black"), glove=c("charcoal"), pants=c("black"),
        boots=c("black"), belt=c("blood"), cape=c("blood"), pauldron=c("charcoal"), pauldron_size=6,
        blade=c("scarlet"), guard=c("charcoal"), gem=c("scarlet"), leg_detail=_knee_plates(c("iron")))),
    # 8: pirate with tricorn, eye patch and a striped shirt
    ("pirate", head_tricorn, _style(
        hat=c("black"), bandana=c("red"), torso=c("white"), torso_trim=c("red"), chest="stripes",
        sleeve=c("white"), glove=c("skin"), pants=c("navy"), boots=c("wood_dark"), belt=c("leather"),
        blade=c("steel"))),
    # 9: ninja in black with a red head band
    ("ninja", head_ninja, _style(
        hood=c("black"), band=c("red"), torso=c("black"), torso_trim=c("charcoal"), chest="vest",
        sleeve=c("black"), glove=c("charcoal"), pants=c("black"), boots=c("charcoal"), belt=c("red"),
        buckle=c("red"), blade=c("silver"), guard=c("charcoal"))),
    # 10: clockwork robot, boxy and bolted
    ("robot", head_robot, _style(
        helm=c("steel"), visor=c("ice"), torso=c("steel"), torso_trim=c("sky_blue"), chest="bolts",
        sleeve=c("iron"), glove=c("steel"), pants=c("iron"), boots=c("charcoal"), belt=None,
        limb_w=5, arm_w=4)),
    # 11: pumpkin head with a green vest
    ("pumpkin", head_pumpkin, _style(
        pumpkin=c("orange"), torso=c("moss"), torso_trim=c("leaf"), chest="vest", sleeve=c("moss"),
        glove=c("tan"), pants=c("wood"), boots=c("wood_dark"), belt=c("wood_dark"))),
    # 12 (stronger): emerald knight with gold crest and trim
    ("emerald_knight", head_full, _style(
        helm=c("emerald"), helm_extra="crest", crest=c("gold"), helm_trim=c("gold"), visor=c("outline"),
        torso=c("emerald"), torso_trim=c("gold"), chest="plate", sleeve=c("emerald_dark"), glove=c("gold"),
        pants=c("emerald_dark"), boots=c("gold_dark"), belt=c("gold_dark"), cape=c("white"),
        pauldron=c("gold"), pauldron_size=5, blade=c("lime"), leg_detail=_knee_plates(c("gold")))),
    # 13: viking with horns and a big red beard
    ("viking", head_viking, _style(
        helm=c("iron"), hair=c("hair_red"), beard=c("hair_red"), torso=c("tan"), torso_trim=c("wood"),
        chest="vest", sleeve=c("skin"), glove=c("leather"), pants=c("wood"), boots=c("tan"),
        belt=c("wood_dark"), blade=c("steel"), guard=c("bronze"))),
    # 14: frost mage, ice crown and pale robe
    ("frost_mage", head_crown, _style(
        crest=c("ice"), hair=c("hair_white"), torso=c("sky_blue"), torso_trim=c("white"), chest="robe",
        robe=True, sleeve=c("sky_blue"), glove=c("white"), pants=c("navy"), boots=c("navy"), belt=None,
        blade=c("ice"), guard=c("white"))),
    # 15: explorer with a wide hat
    ("explorer", head_widehat, _style(
        hat=c("tan"), band=c("wood_dark"), hair=c("hair_blond"), torso=c("pale_yellow"), torso_trim=c("moss"),
        chest="vest", sleeve=c("pale_yellow"), glove=c("leather"), pants=c("wood"), boots=c("wood_dark"),
        belt=c("wood_dark"))),
    # 16 (strongest): golden champion with crown helm, royal cape and a glow
    ("golden_champion", head_full, _style(
        helm=c("gold"), helm_extra="crown", crest=c("yellow"), plume=c("scarlet"), plume_len=11,
        visor=c("outline"), torso=c("gold"), torso_trim=c("white"),
        chest="plate", sleeve=c("navy"), glove=c("gold"), pants=c("navy"), boots=c("gold"),
        belt=c("blood"), buckle=c("pale_yellow"), cape=c("red"), cape_trim=c("yellow"), pauldron=c("yellow"), pauldron_size=5,
        pauldron_spikes=True,
        pauldron_trim=c("gold_dark"), blade=c("pale_yellow"), guard=c("scarlet"), gem=c("sky_blue"),
        sword_len=22, aura=c("yellow", 150), leg_detail=_knee_plates(c("yellow")))),
    # 17: frog hood
    ("frog", head_frog, _style(
        hood=c("green"), torso=c("green"), torso_trim=c("lime"), chest="vest", sleeve=c("green"),
        glove=c("lime"), pants=c("moss"), boots=c("moss"), belt=None)),
    # 18: astronaut with a glass bubble helmet
    ("astronaut", head_astro, _style(
        trim=c("orange"), torso=c("white"), torso_trim=c("orange"), chest="bolts", sleeve=c("white"),
        glove=c("orange"), pants=c("white"), boots=c("steel"), belt=c("steel"), buckle=c("sky_blue"))),
    # 19: jester in red and yellow
    ("jester", head_jester, _style(
        hat_a=c("red"), hat_b=c("yellow"), torso=c("red"), torso_trim=c("yellow"), chest="vest",
        sleeve=c("yellow"), glove=c("white"), pants=c("red"), boots=c("yellow"), belt=c("purple"),
        blush=True)),
]

STRONG_SKINS = (2, 3, 4, 6, 7, 12, 16)


def _cape_detail_for(style):
    trim = style.get("cape_trim", style.get("torso_trim"))

    def draw(l, dy):
        # a trim line along the cape's lower edge reads as cloth at small size
        bounds = l.opaque_bounds()
        if not bounds or trim is None:
            return
        x0, y0, x1, y1 = bounds
        w = l.width
        for x in range(x0, x1 + 1):
            for y in range(y1, y0, -1):
                if l.pixels[y * w + x][3]:
                    l.put(x, y, trim)
                    break
    return draw


def render_skin(index):
    """All 14 frames of skin number index (1..19)."""
    name, head_fn, style = SKINS[index - 1]
    if style.get("cape") is not None and index in STRONG_SKINS:
        style = dict(style, cape_detail=_cape_detail_for(style))
    frames = []
    for pose in pose_table():
        frame = render_figure(pose, style, head_fn)
        if style.get("aura") is not None:
            frame = glow(frame, style["aura"], radius=2)
        frames.append(frame)
    return name, frames


HERO_PIXELS_PER_UNIT = 36

FRAME_NAMES = ["idle0", "idle1", "run0", "run1", "run2", "run3", "jump", "crouch",
               "sword0", "sword1", "sword2", "bow0", "bow1", "bow2"]


def arrow_sprite():
    """The arrow in flight, pointing +x, 32 x 8 px (one unit long)."""
    from pixel import Canvas
    from humanoid import draw_arrow
    frame = Canvas(32, 8)
    composite_part(frame, lambda l: draw_arrow(l, (2, 4), 29), shaded=False)
    return frame


def main():
    """Writes content/art/hero/skin01.png .. skin19.png (same frames in every sheet,
    names in FRAME_NAMES, pivot at the soles) and arrow.png, each with its sidecar."""
    import os
    import sys
    from pixel import save_sheet
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                         "..", "..", "content", "art", "hero"))
    wanted = [int(a) for a in sys.argv[1:]] or range(1, len(SKINS) + 1)
    for index in wanted:
        name, frames = render_skin(index)
        assert len(frames) == len(FRAME_NAMES), "every skin has the same frames"
        # The soles are on the frame's bottom row, so the pivot's y is 0. At 36 px a unit
        # the figure (67 px with its head gear) stands as tall as the hero's 1.8 unit body.
        save_sheet(frames, FRAME_NAMES, (0.5, 0.0), os.path.join(root, "skin%02d.png" % index),
                   pixels_per_unit=HERO_PIXELS_PER_UNIT)
        print("skin %2d %s" % (index, name))
    save_sheet([arrow_sprite()], ["arrow"], (0.5, 0.5), os.path.join(root, "arrow.png"))
    print("arrow")


if __name__ == "__main__":
    main()
