"""RGBA pixel canvas, drawing helpers and a PNG writer (standard library only).

Everything works on integer pixel positions so the output stays crisp and is
byte-for-byte the same on every run.
"""

import math
import struct
import zlib

TRANSPARENT = (0, 0, 0, 0)


def hex_colour(text, alpha=255):
    """'#rrggbb' -> (r, g, b, a)."""
    text = text.lstrip("#")
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16), alpha)


def mix(a, b, t):
    """Blend colour a towards b by t in 0..1 (alpha blended too)."""
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


def shade(colour, amount):
    """Darken (amount < 0) or lighten (amount > 0) a colour; amount in -1..1."""
    target = (0, 0, 0, colour[3]) if amount < 0 else (255, 255, 255, colour[3])
    return mix(colour, target, abs(amount))


class Canvas:
    """A width x height RGBA image; (0, 0) is the top-left pixel."""

    def __init__(self, width, height, fill=TRANSPARENT):
        self.width = width
        self.height = height
        self.pixels = [fill] * (width * height)

    # -- basic access -----------------------------------------------------
    def inside(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height

    def get(self, x, y):
        if not self.inside(x, y):
            return TRANSPARENT
        return self.pixels[y * self.width + x]

    def put(self, x, y, colour):
        """Set one pixel, alpha-blending over what is there; off-canvas is ignored."""
        x = int(x)
        y = int(y)
        if not self.inside(x, y) or colour[3] == 0:
            return
        if colour[3] == 255:
            self.pixels[y * self.width + x] = colour
            return
        below = self.pixels[y * self.width + x]
        a = colour[3] / 255.0
        out_a = a + below[3] / 255.0 * (1 - a)
        if out_a <= 0:
            return
        rgb = tuple(
            int(round((colour[i] * a + below[i] * below[3] / 255.0 * (1 - a)) / out_a))
            for i in range(3))
        self.pixels[y * self.width + x] = rgb + (int(round(out_a * 255)),)

    def set_raw(self, x, y, colour):
        """Set one pixel without blending."""
        if self.inside(x, y):
            self.pixels[y * self.width + x] = colour

    # -- shapes -----------------------------------------------------------
    def rect(self, x, y, w, h, colour):
        for yy in range(int(y), int(y + h)):
            for xx in range(int(x), int(x + w)):
                self.put(xx, yy, colour)

    def hline(self, x0, x1, y, colour):
        for xx in range(int(min(x0, x1)), int(max(x0, x1)) + 1):
            self.put(xx, y, colour)

    def vline(self, x, y0, y1, colour):
        for yy in range(int(min(y0, y1)), int(max(y0, y1)) + 1):
            self.put(x, yy, colour)

    def frame_rect(self, x, y, w, h, colour):
        self.hline(x, x + w - 1, y, colour)
        self.hline(x, x + w - 1, y + h - 1, colour)
        self.vline(x, y, y + h - 1, colour)
        self.vline(x + w - 1, y, y + h - 1, colour)

    def line(self, x0, y0, x1, y1, colour):
        """Bresenham line between integer end points."""
        x0, y0, x1, y1 = int(round(x0)), int(round(y0)), int(round(x1)), int(round(y1))
        dx = abs(x1 - x0)
        dy = -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            self.put(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def disc(self, cx, cy, r, colour):
        """Filled circle centred on (cx, cy), which may be fractional."""
        r2 = r * r
        for yy in range(int(math.floor(cy - r)), int(math.ceil(cy + r)) + 1):
            for xx in range(int(math.floor(cx - r)), int(math.ceil(cx + r)) + 1):
                if (xx + 0.5 - cx - 0.5) ** 2 + (yy + 0.5 - cy - 0.5) ** 2 <= r2:
                    self.put(xx, yy, colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        for yy in range(int(math.floor(cy - ry)), int(math.ceil(cy + ry)) + 1):
            for xx in range(int(math.floor(cx - rx)), int(math.ceil(cx + rx)) + 1):
                nx = (xx - cx) / max(rx, 0.01)
                ny = (yy - cy) / max(ry, 0.01)
                if nx * nx + ny * ny <= 1.0:
                    self.put(xx, yy, colour)

    def ring(self, cx, cy, r_outer, r_inner, colour):
        for yy in range(int(math.floor(cy - r_outer)), int(math.ceil(cy + r_outer)) + 1):
            for xx in range(int(math.floor(cx - r_outer)), int(math.ceil(cx + r_outer)) + 1):
                d2 = (xx - cx) ** 2 + (yy - cy) ** 2
                if r_inner * r_inner <= d2 <= r_outer * r_outer:
                    self.put(xx, yy, colour)

    def thick_line(self, x0, y0, x1, y1, width, colour):
        """A line drawn as a row of discs: limbs, rods, bow staves."""
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        radius = width / 2.0
        for i in range(steps + 1):
            t = i / steps
            self.disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, radius, colour)

    def polygon(self, points, colour):
        """Even-odd scanline fill of a closed polygon given as (x, y) points."""
        ys = [p[1] for p in points]
        for yy in range(int(math.floor(min(ys))), int(math.ceil(max(ys))) + 1):
            sample_y = yy + 0.5
            xs = []
            for i in range(len(points)):
                ax, ay = points[i]
                bx, by = points[(i + 1) % len(points)]
                if (ay <= sample_y < by) or (by <= sample_y < ay):
                    xs.append(ax + (sample_y - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                for xx in range(int(math.ceil(xs[i] - 0.5)), int(math.floor(xs[i + 1] - 0.5)) + 1):
                    self.put(xx, yy, colour)

    def rounded_rect(self, x, y, w, h, r, colour):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                cx = min(max(xx, x + r), x + w - 1 - r)
                cy = min(max(yy, y + r), y + h - 1 - r)
                if (xx - cx) ** 2 + (yy - cy) ** 2 <= r * r + r * 0.8:
                    self.put(xx, yy, colour)

    # -- whole-image operations -------------------------------------------
    def blit(self, other, ox, oy):
        """Alpha-composite another canvas with its top-left at (ox, oy)."""
        for y in range(other.height):
            for x in range(other.width):
                c = other.pixels[y * other.width + x]
                if c[3]:
                    self.put(ox + x, oy + y, c)

    def flipped(self):
        out = Canvas(self.width, self.height)
        for y in range(self.height):
            row = self.pixels[y * self.width:(y + 1) * self.width]
            out.pixels[y * self.width:(y + 1) * self.width] = row[::-1]
        return out

    def scaled(self, factor):
        """Nearest-neighbour enlargement by a whole factor."""
        out = Canvas(self.width * factor, self.height * factor)
        for y in range(out.height):
            for x in range(out.width):
                out.pixels[y * out.width + x] = self.pixels[(y // factor) * self.width + x // factor]
        return out

    def outlined(self, colour, diagonal=False):
        """A copy with every empty pixel next to a filled one set to colour."""
        out = Canvas(self.width, self.height)
        out.pixels = list(self.pixels)
        offsets = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        if diagonal:
            offsets += [(1, 1), (-1, 1), (1, -1), (-1, -1)]
        for y in range(self.height):
            for x in range(self.width):
                if self.pixels[y * self.width + x][3] >= 128:
                    continue
                for dx, dy in offsets:
                    if self.get(x + dx, y + dy)[3] >= 128:
                        out.pixels[y * self.width + x] = colour
                        break
        return out

    def mask_apply(self, func):
        """Replace each opaque pixel by func(x, y, colour)."""
        for y in range(self.height):
            for x in range(self.width):
                c = self.pixels[y * self.width + x]
                if c[3]:
                    self.pixels[y * self.width + x] = func(x, y, c)

    def opaque_bounds(self):
        xs, ys = [], []
        for y in range(self.height):
            for x in range(self.width):
                if self.pixels[y * self.width + x][3]:
                    xs.append(x)
                    ys.append(y)
        if not xs:
            return None
        return min(xs), min(ys), max(xs), max(ys)

    # -- output -----------------------------------------------------------
    def png_bytes(self):
        raw = bytearray()
        for y in range(self.height):
            raw.append(0)  # filter type: none
            for p in self.pixels[y * self.width:(y + 1) * self.width]:
                raw.extend(p)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))

    def save(self, path):
        with open(path, "wb") as f:
            f.write(self.png_bytes())


def strip(frames):
    """Lay equal-size frames out left to right in one sheet."""
    w, h = frames[0].width, frames[0].height
    sheet = Canvas(w * len(frames), h)
    for i, f in enumerate(frames):
        assert (f.width, f.height) == (w, h), "frames of one sheet must share a size"
        sheet.blit(f, i * w, 0)
    return sheet


def save_sheet(frames, names, pivot, png_path, pixels_per_unit=32):
    """Write the frames as one strip PNG and its JSON sidecar (docs/art.md) beside it:
    {"pixelsPerUnit", "pivot": [x, y] as fractions of a frame, y from the bottom,
    "frames": [{"name", "rect": [x, y, w, h]}]}."""
    import json
    import os
    assert len(frames) == len(names), "one name per frame"
    os.makedirs(os.path.dirname(png_path), exist_ok=True)
    strip(frames).save(png_path)
    w, h = frames[0].width, frames[0].height
    sidecar = {
        "pixelsPerUnit": pixels_per_unit,
        "pivot": [round(pivot[0], 4), round(pivot[1], 4)],
        "frames": [{"name": n, "rect": [i * w, 0, w, h]} for i, n in enumerate(names)],
    }
    lines = [json.dumps(frame) for frame in sidecar["frames"]]
    text = ('{"pixelsPerUnit": %s, "pivot": %s,\n "frames": [\n  %s\n ]}\n'
            % (json.dumps(pixels_per_unit), json.dumps(sidecar["pivot"]), ",\n  ".join(lines)))
    with open(os.path.splitext(png_path)[0] + ".json", "w") as f:
        f.write(text)
