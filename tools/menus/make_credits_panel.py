#!/usr/bin/env python3
"""Writes content/templates/ui/credits.json, the Credits panel that the main menu and
every level carry. CreditsPanel on the root fills the lines "Line1" .. "Line16" from the
licence files built into the game, and scrolls them.

Run:  python3 tools/menus/make_credits_panel.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ui_json as ui  # noqa: E402

ROOT = "/Credits"
ROWS = 16  # CreditsPanel::kRows
TOP, STEP = 80, 28


def call(method):
    return [ui.listener(ROOT, "CreditsPanel", method)]


def template():
    lines = [ui.entity("Line%d" % (i + 1), [ui.at(40, TOP + i * STEP, 1040, STEP),
                                            ui.text("", 20, align="left", bold=False)])
             for i in range(ROWS)]
    bottom = TOP + ROWS * STEP + 12
    # Hung from the top, so the buttons stay above the ad banner's band.
    box = ui.entity("Panel", [ui.anchored(0.5, 0, 0, 10, 1120, bottom + 70), ui.panel_image()], [
        ui.entity("Title", [ui.at(0, 14, 1120, 56), ui.text("CREDITS", 44, ui.BADGE)]),
    ] + lines + [
        ui.text_button("CreditsBack", ui.at(40, bottom, 200, 52), "BACK", call("Close"),
                       ui.BUTTON_ACCENT, 30),
        ui.entity("Where", [ui.at(420, bottom, 280, 52), ui.text("", 22, ui.TEXT_DIM)]),
        ui.text_button("ScrollUp", ui.at(740, bottom, 160, 52), "UP", call("ScrollUp"), size=28),
        ui.text_button("ScrollDown", ui.at(920, bottom, 160, 52), "DOWN", call("ScrollDown"),
                       size=28),
    ])
    return ui.overlay_panel("Credits", "CreditsPanel", box)


if __name__ == "__main__":
    ui.write(os.path.join(ui.CONTENT, "templates", "ui", "credits.json"), template())
