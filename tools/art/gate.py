"""The boss gate: an iron portcullis one tile wide and four tall, shut across an arena's
way out until its boss falls (docs/making-a-level.md)."""

import os

from pixel import Canvas, save_sheet, shade
from palette import c
from layers import composite_part

T = 32
HEIGHT = 4 * T


def portcullis():
    f = Canvas(T, HEIGHT)

    def bars(l):
        for x in (4, 13, 22):
            l.rect(x, 6, 5, HEIGHT - 14, c("iron"))
            # pointed feet: the gate drops into the floor
            l.polygon([(x, HEIGHT - 8), (x + 2.5, HEIGHT - 1), (x + 5, HEIGHT - 8)], c("iron"))
        for y in range(16, HEIGHT - 12, 22):
            l.rect(1, y, T - 2, 4, c("iron"))
        l.rect(0, 0, T, 7, c("wood_dark"))

    def details(l):
        for x in (5, 14, 23):
            l.vline(x, 8, HEIGHT - 10, shade(c("iron"), 0.25))
        for y in range(16, HEIGHT - 12, 22):
            for x in (6, 15, 24):
                l.rect(x, y + 1, 2, 2, c("steel"))
        for x in (3, 15, 27):
            l.rect(x, 2, 2, 2, c("steel"))
    composite_part(f, bars, details)
    return f


def main():
    art = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                        "content", "art"))
    # Stands on the floor: the origin is the bottom centre.
    save_sheet([portcullis()], ["shut"], (0.5, 0.0), os.path.join(art, "props", "gate.png"))


if __name__ == "__main__":
    main()
