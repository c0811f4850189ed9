#!/usr/bin/env python3
"""The level survey's measures: the best-shift overlap, worked out as one product of big
integers, agrees with counting every offset by hand; the surface is the routes' outline;
and the survey's bounds hold over the levels already rebuilt (all but its WAITING)."""

import os
import random
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.normpath(os.path.join(HERE, "..", "..", "tools", "levels"))
sys.path.insert(0, TOOLS)
import survey  # noqa: E402


def overlap_by_hand(a, b):
    offsets = {(ax - bx, ay - by) for ax, ay in a for bx, by in b}
    return max(len(a & {(x + dx, y + dy) for x, y in b}) for dx, dy in offsets)


class Survey(unittest.TestCase):
    def test_the_best_shift_overlap_is_the_greatest_over_every_offset(self):
        rng = random.Random(5)
        for trial in range(40):
            with self.subTest(trial=trial):
                # Sets anywhere, west of 0 and below it too, of different sizes and shapes.
                def cells(n, w, h):
                    x0, y0 = rng.randint(-300, 90), rng.randint(-48, 20)
                    return {(x0 + rng.randrange(w), y0 + rng.randrange(h)) for _ in range(n)}
                a = cells(rng.randint(1, 40), rng.randint(1, 30), rng.randint(1, 12))
                b = cells(rng.randint(1, 40), rng.randint(1, 30), rng.randint(1, 12))
                self.assertEqual(survey.best_overlap(a, b), overlap_by_hand(a, b))

    def test_a_shifted_copy_is_alike_at_the_best_shift_only(self):
        route = {(x, 3 + x // 10) for x in range(0, 86)} | {(40, y) for y in range(3, 9)}
        moved = {(x - 300, y - 7) for x, y in route}
        at_end_lines, best = survey.similarity(route, moved)
        self.assertEqual((at_end_lines, best), (0.0, 1.0))

    def test_the_surface_is_the_outline_of_the_solid_cells(self):
        block = {(x, y) for x in range(5) for y in range(5)}
        hollow = block - {(2, 2)}  # a one-cell pocket: its four sides are surface too
        self.assertEqual(len(survey.surface_of(block)), 16)
        self.assertEqual(survey.surface_of(hollow) - survey.surface_of(block),
                         {(1, 2), (3, 2), (2, 1), (2, 3)})

    def test_the_median_of_enemies_rises_strictly_from_world_to_world(self):
        cases = [  # medians in game order, the pairs that fail
            ([4, 5, 6, 7, 8, 9], []),
            ([4, 4.5, 6], []),
            ([4, 4, 5], [(0, 1)]),           # level with the world before
            ([4, 6, 5, 7], [(1, 2)]),         # a fall between two rises
            ([5, 5, 5, 5, 5, 5], [(0, 1), (1, 2), (2, 3), (3, 4), (4, 5)]),
            ([3], []),
        ]
        for values, failing in cases:
            with self.subTest(values=values):
                medians = [(f"w{i}", m) for i, m in enumerate(values)]
                expected = [f"the median of enemies does not rise from w{a} ({values[a]}) "
                            f"to w{b} ({values[b]})" for a, b in failing]
                self.assertEqual(survey.medians_not_rising(medians), expected)

    def test_the_survey_holds_its_bounds_over_the_rebuilt_levels(self):
        r = subprocess.run([sys.executable, os.path.join(TOOLS, "survey.py"), "--check"],
                           capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)


if __name__ == "__main__":
    unittest.main()
