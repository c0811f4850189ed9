#!/usr/bin/env python3
"""Prints the shipped-level benchmarks (Google Benchmark JSON on stdin) as a table: each
figure's median and minimum next to its baseline's, their ratio and the goal, and for the
physics rows what both worlds hold."""
import json
import sys

FRAME_US = 1e6 / 60


def us(run):
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[run["time_unit"]]
    return run["real_time"] * scale


def world(run):
    """Bodies, fixtures and contacts (touching) per step of a physics row's world."""
    if "bodies" not in run:
        return ""
    return (f"{run['bodies']:g} bodies, {run['fixtures']:g} fixtures, "
            f"{run['contacts']:.1f} contacts ({run['touching']:.1f} touching)")


def main():
    report = json.load(sys.stdin)
    stats = {}
    # Repeats run interleaved: put the rows back in the suite's order.
    runs = sorted(report["benchmarks"], key=lambda run: run.get("family_index", 0))
    for run in runs:
        if run.get("run_type") == "aggregate" and run["aggregate_name"] in ("median", "min"):
            stats.setdefault(run["run_name"], {})[run["aggregate_name"]] = run
    rows = []
    for name, s in stats.items():
        if " ~ " in name or "median" not in s:
            continue
        median, low = us(s["median"]), us(s.get("min", s["median"]))
        base = next((b for b in stats if b.startswith(name + " ~ ")), None)
        goal_ratio = s["median"].get("goalRatio")
        goal_share = s["median"].get("goalFrameShare")
        worlds = ""
        if base:
            base_median = us(stats[base]["median"])
            base_low = us(stats[base].get("min", stats[base]["median"]))
            base_what = base.split(" ~ ", 1)[1]
            if world(s["median"]):
                worlds = f"{world(s['median'])} / {world(stats[base]['median'])}"
        else:
            base_median = base_low = FRAME_US
            base_what = "a 60 Hz frame"
        ratio = median / base_median
        share = median / FRAME_US
        goals, met = [], True
        if goal_ratio:
            goals.append(f"ratio <= {goal_ratio:g}")
            met &= ratio <= goal_ratio
        if goal_share:
            goals.append(f"<= {goal_share:.0%} of a frame")
            met &= share <= goal_share
        rows.append([name, f"{median:.2f} ({low:.2f})", f"{base_what}: {base_median:.2f} ({base_low:.2f})",
                     f"{ratio:.2f}", f"{share:.2%}", ", ".join(goals), "yes" if met else "NO", worlds])
    head = ["what", "measured us, median (min)", "baseline us, median (min)", "ratio",
            "of a frame", "goal", "met", "world: game / baseline"]
    widths = [max(len(r[i]) for r in rows + [head]) for i in range(len(head))]
    for r in [head, ["-" * w for w in widths]] + rows:
        print(" | ".join(c.ljust(w) for c, w in zip(r, widths)))


if __name__ == "__main__":
    main()
