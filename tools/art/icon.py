#!/usr/bin/env python3
"""Writes the game's icon from the hero's own art: the first skin's first frame, cropped
to the figure, centred on a round night-blue badge. Outputs content/art/icon.png
(256 x 256, also the window's icon) and content/art/icon.svg (the same pixels as
squares, for any size)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hero import render_skin  # noqa: E402
from pixel import Canvas  # noqa: E402

SIZE = 256
BADGE = (22, 32, 46, 255)
RIM = (208, 138, 46, 255)


def figure_box(frame):
    xs = [x for y in range(frame.height) for x in range(frame.width) if frame.get(x, y)[3]]
    ys = [y for y in range(frame.height) for x in range(frame.width) if frame.get(x, y)[3]]
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def icon_pixels():
    """The hero on a small canvas, and the whole-pixel scale to SIZE."""
    _, frames = render_skin(1)
    frame = frames[0]
    x0, y0, x1, y1 = figure_box(frame)
    side = max(x1 - x0, y1 - y0) + 8
    small = Canvas(side, side)
    centre = side / 2.0
    for y in range(side):
        for x in range(side):
            d = ((x + 0.5 - centre) ** 2 + (y + 0.5 - centre) ** 2) ** 0.5
            if d <= centre:
                small.put(x, y, RIM if d > centre - 1.5 else BADGE)
    ox, oy = (side - (x1 - x0)) // 2, (side - (y1 - y0)) // 2
    for y in range(y0, y1):
        for x in range(x0, x1):
            small.put(ox + x - x0, oy + y - y0, frame.get(x, y))
    return small


def scaled(small, size):
    """The badge at size x size, each of its pixels a square (the web app's icons too)."""
    big = Canvas(size, size)
    scale = size / small.width
    for y in range(size):
        for x in range(size):
            big.put(x, y, small.get(int(x / scale), int(y / scale)))
    return big


def main():
    out = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                        "..", "..", "content", "art"))
    small = icon_pixels()
    scaled(small, SIZE).save(os.path.join(out, "icon.png"))
    rects = []
    for y in range(small.height):
        for x in range(small.width):
            r, g, b, a = small.get(x, y)
            if a:
                rects.append('<rect x="%d" y="%d" width="1" height="1" fill="#%02x%02x%02x"%s/>'
                             % (x, y, r, g, b, "" if a == 255 else ' fill-opacity="%.3f"' % (a / 255)))
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d" width="%d" height="%d" '
           'shape-rendering="crispEdges">\n%s\n</svg>\n'
           % (small.width, small.height, SIZE, SIZE, "\n".join(rects)))
    with open(os.path.join(out, "icon.svg"), "w") as f:
        f.write(svg)
    print("icon %dx%d from a %dx%d figure" % (SIZE, SIZE, small.width, small.height))


if __name__ == "__main__":
    main()
