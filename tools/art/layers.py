"""Part-by-part sprite building: each body part is filled on its own layer,
shaded from its silhouette, given details, outlined and then composited, so
overlapping parts stay readable at small size."""

from pixel import Canvas, shade
from palette import c

OUTLINE = c("outline")


def auto_shade(layer, light=0.22, dark=0.28, back_dark=0.12, back_side=-1):
    """Lighten the top edge of a silhouette, darken its bottom edge and its back
    side (back_side -1 = left edge, +1 = right edge, 0 = none)."""
    src = list(layer.pixels)
    w = layer.width

    def empty(x, y):
        if not (0 <= x < w and 0 <= y < layer.height):
            return True
        return src[y * w + x][3] == 0

    bounds = layer.opaque_bounds()
    if bounds is None:
        return
    x0, y0, x1, y1 = bounds
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            p = src[y * w + x]
            if p[3] == 0:
                continue
            if empty(x, y - 1):
                layer.pixels[y * w + x] = shade(p, light)
            elif empty(x, y + 1) or empty(x, y + 2):
                layer.pixels[y * w + x] = shade(p, -dark)
            elif back_side and empty(x + back_side, y):
                layer.pixels[y * w + x] = shade(p, -back_dark)


def outlined_fast(layer, colour=OUTLINE):
    """Outline limited to the silhouette's bounds (much faster on big frames)."""
    bounds = layer.opaque_bounds()
    out = Canvas(layer.width, layer.height)
    out.pixels = list(layer.pixels)
    if bounds is None:
        return out
    x0, y0, x1, y1 = bounds
    w = layer.width
    src = layer.pixels
    for y in range(max(0, y0 - 1), min(layer.height, y1 + 2)):
        for x in range(max(0, x0 - 1), min(w, x1 + 2)):
            if src[y * w + x][3] >= 128:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if 0 <= nx < w and 0 <= ny < layer.height and src[ny * w + nx][3] >= 128:
                    out.pixels[y * w + x] = colour
                    break
    return out


def composite_part(frame, draw, details=None, shaded=True, outline=OUTLINE, back_side=-1):
    """Draw one part: fill (draw), shade, details, outline, blit onto frame."""
    layer = Canvas(frame.width, frame.height)
    draw(layer)
    if shaded:
        auto_shade(layer, back_side=back_side)
    if details:
        details(layer)
    if outline is not None:
        layer = outlined_fast(layer, outline)
    frame.blit(layer, 0, 0)


def glow(frame, colour, radius=2):
    """A soft halo around the frame's silhouette (drawn under it)."""
    out = Canvas(frame.width, frame.height)
    w, h = frame.width, frame.height
    bounds = frame.opaque_bounds()
    if bounds is None:
        return frame
    x0, y0, x1, y1 = bounds
    for y in range(max(0, y0 - radius), min(h, y1 + radius + 1)):
        for x in range(max(0, x0 - radius), min(w, x1 + radius + 1)):
            if frame.pixels[y * w + x][3]:
                continue
            best = None
            for dy in range(-radius, radius + 1):
                for dx in range(-radius, radius + 1):
                    nx, ny = x + dx, y + dy
                    if 0 <= nx < w and 0 <= ny < h and frame.pixels[ny * w + nx][3]:
                        d = max(abs(dx), abs(dy))
                        best = d if best is None else min(best, d)
            if best is not None:
                alpha = int(colour[3] * (1.0 - (best - 1) / radius))
                out.pixels[y * w + x] = colour[:3] + (alpha,)
    out.blit(frame, 0, 0)
    return out


def rimmed(frame, colour, radius=2):
    """A pale halo round a dark figure, so it reads against a dark wall; none below its
    lowest pixel, so the feet (the sheet's pivot) stay where they were."""
    bounds = frame.opaque_bounds()
    out = glow(frame, colour, radius)
    if bounds is not None:
        w = out.width
        for i in range((bounds[3] + 1) * w, len(out.pixels)):
            out.pixels[i] = (0, 0, 0, 0)
    return out
