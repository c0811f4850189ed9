#!/usr/bin/env python3
"""Writes the web app's icons from the game's own icon (tools/art/icon.py), each pixel of
the hero's badge scaled to whole squares: icon-192.png and icon-512.png in OUT_DIR.

    tools/web/icons.py OUT_DIR
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
from icon import icon_pixels, scaled  # noqa: E402

SIZES = (192, 512)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip())
    small = icon_pixels()
    for size in SIZES:
        scaled(small, size).save(os.path.join(sys.argv[1], "icon-%d.png" % size))


if __name__ == "__main__":
    main()
