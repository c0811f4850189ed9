"""UI art: buttons, the round touch button, the menu panel and the icons, written to
content/art/ui/ (docs/ui.md lists the frames).

Everything is drawn small and enlarged by a whole factor, so UI pixels match the
world's chunky pixels. Faces are light and nearly grey: a UI Image's colour multiplies
over them, so one button serves every colour of menu. The nine-sliced frames carry
their borders in the sidecar, in pixels of the enlarged PNG (one canvas unit each).
"""

import json
import math
import os

from pixel import Canvas, mix, save_sheet, shade
from palette import c

BUTTON_SCALE = 3   # 16 x 16 art -> 48 x 48 PNG
ROUND_SCALE = 3    # 32 x 32 art -> 96 x 96
PANEL_SCALE = 3    # 24 x 24 art -> 72 x 72
ICON_SCALE = 4     # 24 x 24 art -> 96 x 96

OUTLINE = c("outline")
FACE = c("white")
FACE_DARK = c("silver")
FACE_SHADOW = c("steel")
GLYPH = c("white")


# -- buttons ---------------------------------------------------------------

def _button(face, top_light, bottom_dark, sink):
    """A 16 x 16 rounded button: outline, a lit top edge and a shadowed lower lip
    (shorter when pressed: `sink` moves the face down)."""
    img = Canvas(16, 16)
    img.rounded_rect(0, 0, 16, 16, 3, OUTLINE)
    lip = 3 - sink
    img.rounded_rect(1, 1 + sink, 14, 14 - sink, 2, bottom_dark)
    img.rounded_rect(1, 1 + sink, 14, 14 - sink - lip, 2, face)
    img.hline(3, 12, 2 + sink, top_light)
    return img


def buttons():
    normal = _button(FACE, c("white"), FACE_SHADOW, 0)
    pressed = _button(FACE_DARK, FACE, FACE_SHADOW, 2)
    disabled = _button(mix(FACE_DARK, c("iron"), 0.5), FACE_DARK, c("iron"), 1)
    return [f.scaled(BUTTON_SCALE) for f in (normal, pressed, disabled)]


def _round(face, rim, sink, alpha):
    """A 32 x 32 round touch button, see-through so the level shows under a thumb."""
    img = Canvas(32, 32)
    img.disc(15.5, 15.5, 15.5, c("outline", alpha))
    img.disc(15.5, 15.5 + sink, 14, rim[:3] + (alpha,))
    img.disc(15.5, 14.5 + sink, 13, face[:3] + (alpha,))
    img.ring(15.5, 13.5 + sink, 11, 10, c("white", min(255, alpha + 40)))
    for x in range(32):
        for y in range(32):
            # Keep the highlight ring only on the upper left: light comes from there.
            if x + y > 30 and img.get(x, y) == c("white", min(255, alpha + 40)):
                img.set_raw(x, y, face[:3] + (alpha,))
    return img


def round_buttons():
    normal = _round(FACE, FACE_SHADOW, 0, 170)
    pressed = _round(FACE_DARK, FACE_SHADOW, 1, 210)
    disabled = _round(c("iron"), c("charcoal"), 0, 110)
    return [f.scaled(ROUND_SCALE) for f in (normal, pressed, disabled)]


# -- panel -----------------------------------------------------------------

def panel():
    """A 24 x 24 menu panel: a wooden frame with gold studs around a dark navy field.
    Nine-sliced with a 6-pixel border (the frame and its inner line), so the frame
    keeps its size on any panel and the plain field stretches."""
    img = Canvas(24, 24)
    img.rounded_rect(0, 0, 24, 24, 3, OUTLINE)
    img.rounded_rect(1, 1, 22, 22, 2, c("wood_dark"))
    img.rect(2, 2, 20, 20, c("wood"))
    img.hline(3, 20, 2, c("wood_light"))
    img.vline(2, 3, 20, c("wood_light"))
    img.rect(5, 5, 14, 14, OUTLINE)
    img.rect(6, 6, 12, 12, c("navy"))
    for x, y in ((3, 3), (20, 3), (3, 20), (20, 20)):
        img.put(x, y, c("gold"))
    return [img.scaled(PANEL_SCALE)]


# -- icons -----------------------------------------------------------------

def _icon(draw):
    """A 24 x 24 icon drawn by `draw`, then outlined so it reads on any button."""
    img = Canvas(24, 24)
    draw(img)
    return img.outlined(OUTLINE, diagonal=True).scaled(ICON_SCALE)


def _arrow_left(img):
    img.polygon([(3, 12), (11, 4), (11, 9), (20, 9), (20, 15), (11, 15), (11, 20)], GLYPH)


def _arrow_right(img):
    img.polygon([(21, 12), (13, 4), (13, 9), (4, 9), (4, 15), (13, 15), (13, 20)], GLYPH)


def _jump(img):
    img.polygon([(12, 2), (20, 10), (15, 10), (15, 15), (9, 15), (9, 10), (4, 10)], GLYPH)
    img.rect(9, 17, 6, 2, GLYPH)
    img.rect(9, 20, 6, 2, GLYPH)


def _sword(img):
    # Blade from the lower left to the upper right, hilt at the lower left.
    img.thick_line(8, 16, 19, 5, 3, c("silver"))
    img.line(9, 15, 19, 5, c("white"))
    img.thick_line(5, 13, 11, 19, 2, c("gold"))
    img.thick_line(4, 20, 7, 17, 2, c("leather"))
    img.put(3, 21, c("gold"))


def _bow(img):
    for t in range(0, 181, 4):
        a = math.radians(t - 90)
        img.disc(8 + 10 * math.cos(a), 12 + 10 * math.sin(a), 1.2, c("wood_light"))
    img.vline(8, 2, 22, c("bone"))
    img.thick_line(5, 12, 20, 12, 1, c("wood"))
    img.polygon([(21, 12), (17, 9), (17, 15)], c("silver"))
    img.line(4, 10, 6, 12, c("scarlet"))
    img.line(4, 14, 6, 12, c("scarlet"))


def _pause(img):
    img.rect(6, 4, 4, 16, GLYPH)
    img.rect(14, 4, 4, 16, GLYPH)


def _play(img):
    img.polygon([(7, 3), (20, 12), (7, 21)], GLYPH)


def _note(img):
    img.ellipse(7, 18, 3.5, 2.6, GLYPH)
    img.ellipse(17, 16, 3.5, 2.6, GLYPH)
    img.rect(9, 5, 2, 13, GLYPH)
    img.rect(19, 3, 2, 13, GLYPH)
    img.polygon([(9, 5), (21, 2), (21, 6), (9, 9)], GLYPH)


def _music_off(img):
    _note(img)
    img.thick_line(3, 3, 21, 21, 3, c("red"))


def _padlock(img):
    img.ring(12, 9, 6, 3.6, c("silver"))
    img.rect(4, 10, 16, 12, c("gold"))
    img.hline(5, 18, 11, c("yellow"))
    img.rect(4, 20, 16, 2, c("gold_dark"))
    img.disc(12, 14.5, 1.6, OUTLINE)
    img.rect(11, 15, 2, 4, OUTLINE)


def _heart(img):
    img.disc(7.5, 8.5, 5, c("red"))
    img.disc(15.5, 8.5, 5, c("red"))
    img.polygon([(3, 10), (21, 10), (12, 21)], c("red"))
    img.disc(7, 7, 1.5, c("scarlet"))
    img.put(6, 6, c("white"))


def _arrow(img):
    img.thick_line(4, 20, 18, 6, 1, c("wood_light"))
    img.polygon([(21, 3), (14, 6), (18, 10)], c("silver"))
    img.line(3, 17, 6, 20, c("scarlet"))
    img.line(5, 17, 7, 19, c("scarlet"))
    img.line(3, 19, 5, 21, c("white"))


ICONS = [
    ("left", _arrow_left),
    ("right", _arrow_right),
    ("jump", _jump),
    ("sword", _sword),
    ("bow", _bow),
    ("pause", _pause),
    ("play", _play),
    ("music_on", _note),
    ("music_off", _music_off),
    ("padlock", _padlock),
    ("heart", _heart),
    ("arrow", _arrow),
]


# -- output ----------------------------------------------------------------

def _with_borders(png_path, border):
    """Adds the same nine-slice border to every frame of a written sidecar."""
    path = os.path.splitext(png_path)[0] + ".json"
    with open(path) as f:
        doc = json.load(f)
    lines = [json.dumps(dict(frame, border=list(border))) for frame in doc["frames"]]
    with open(path, "w") as f:
        f.write('{"pixelsPerUnit": %s, "pivot": %s,\n "frames": [\n  %s\n ]}\n'
                % (json.dumps(doc["pixelsPerUnit"]), json.dumps(doc["pivot"]), ",\n  ".join(lines)))


def main():
    """Writes content/art/ui/."""
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.normpath(os.path.join(here, "..", "..", "content", "art", "ui"))
    states = ["normal", "pressed", "disabled"]
    save_sheet(buttons(), states, (0.5, 0.5), os.path.join(out, "button.png"))
    _with_borders(os.path.join(out, "button.png"), [5 * BUTTON_SCALE] * 4)
    save_sheet(round_buttons(), states, (0.5, 0.5), os.path.join(out, "round.png"))
    save_sheet(panel(), ["panel"], (0.5, 0.5), os.path.join(out, "panel.png"))
    _with_borders(os.path.join(out, "panel.png"), [6 * PANEL_SCALE] * 4)
    save_sheet([_icon(draw) for _, draw in ICONS], [name for name, _ in ICONS], (0.5, 0.5),
               os.path.join(out, "icons.png"))


if __name__ == "__main__":
    main()
