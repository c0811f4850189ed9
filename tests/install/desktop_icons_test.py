#!/usr/bin/env python3
"""The desktop's icons in app/desktop/icons are what tools/art/desktop_icons.py draws
from the game's icon now: a change of the hero's art that was not drawn again fails here,
and the 256 px one is the game's own icon."""

import filecmp
import os
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))
import desktop_icons  # noqa: E402


class DesktopIcons(unittest.TestCase):
    def test_the_shipped_icons_are_drawn_from_the_games_icon(self):
        with tempfile.TemporaryDirectory() as fresh:
            desktop_icons.write_icons(fresh)
            for size in desktop_icons.SIZES:
                name = os.path.join("%dx%d" % (size, size), "apps", "swordbow.png")
                shipped = os.path.join(desktop_icons.DEFAULT_OUT, name)
                self.assertTrue(os.path.exists(shipped), "no %s: run tools/art/desktop_icons.py" % name)
                self.assertTrue(filecmp.cmp(os.path.join(fresh, name), shipped, shallow=False),
                                "%s is stale: run tools/art/desktop_icons.py" % name)
        self.assertTrue(filecmp.cmp(os.path.join(desktop_icons.DEFAULT_OUT, "256x256", "apps",
                                                 "swordbow.png"),
                                    os.path.join(ROOT, "content", "art", "icon.png"), shallow=False))


if __name__ == "__main__":
    unittest.main()
