#!/usr/bin/env python3
"""Writes the desktop's icons of the game from its own icon (tools/art/icon.py) into the
hicolor theme's layout: OUT_DIR/<N>x<N>/apps/swordbow.png for N = 16, 32, 48, 64, 128,
256 and 512 (default OUT_DIR: app/desktop/icons, which the build installs). Sizes at or
above the badge's own (75 px) take its pixels as squares, as the 256 px icon does; the
smaller ones average the pixels each of theirs covers, so the hero stays a hero.

    tools/art/desktop_icons.py [OUT_DIR]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from icon import icon_pixels, scaled  # noqa: E402
from pixel import Canvas  # noqa: E402

SIZES = (16, 32, 48, 64, 128, 256, 512)
DEFAULT_OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                            "..", "..", "app", "desktop", "icons"))


def averaged(small, size):
    """The badge shrunk to size x size: each pixel the alpha-weighted mean of the part of
    the badge it covers (weighted by how much of each badge pixel it covers)."""
    out = Canvas(size, size)
    step = small.width / size
    for y in range(size):
        for x in range(size):
            total = [0.0, 0.0, 0.0, 0.0]
            y0, y1 = y * step, (y + 1) * step
            x0, x1 = x * step, (x + 1) * step
            for sy in range(int(y0), min(small.height, int(y1) + 1)):
                wy = min(y1, sy + 1) - max(y0, sy)
                for sx in range(int(x0), min(small.width, int(x1) + 1)):
                    w = wy * (min(x1, sx + 1) - max(x0, sx))
                    if w <= 0:
                        continue
                    r, g, b, a = small.get(sx, sy)
                    total[0] += r * a * w
                    total[1] += g * a * w
                    total[2] += b * a * w
                    total[3] += a * w
            area = step * step
            alpha = total[3] / area
            if total[3] > 0:
                rgb = [round(c / total[3]) for c in total[:3]]
                out.pixels[y * size + x] = (rgb[0], rgb[1], rgb[2], round(alpha))
    return out


def write_icons(out_dir):
    small = icon_pixels()
    for size in SIZES:
        folder = os.path.join(out_dir, "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        image = scaled(small, size) if size >= small.width else averaged(small, size)
        image.save(os.path.join(folder, "swordbow.png"))


def main():
    if len(sys.argv) > 2:
        sys.exit(__doc__.strip())
    write_icons(sys.argv[1] if len(sys.argv) == 2 else DEFAULT_OUT)


if __name__ == "__main__":
    main()
