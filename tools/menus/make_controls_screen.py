#!/usr/bin/env python3
"""Writes content/templates/ui/controls.json, the Controls screen that the main menu and
every level carry: each action of play with its icon and what to press for it on the
input in use. ControlsScreen on the root writes the controls, as they are bound now,
into the labels "<Action>Control".

Run:  python3 tools/menus/make_controls_screen.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ui_json as ui  # noqa: E402
from make_options_menu import ACTIONS  # noqa: E402

ROOT = "/Controls"
ICONS = {"Left": "left", "Right": "right", "Jump": "jump", "Sword": "sword", "Bow": "bow",
         "Pause": "pause", "RewardHealth": "heart", "RewardBow": "arrow"}
ROW_Y, ROW_STEP, ROW_H = 112, 44, 40


def row(i, action, words):
    y = ROW_Y + i * ROW_STEP
    parts = [ui.entity(action + "Name", [ui.at(140, y, 300, ROW_H), ui.text(words, 26, align="left")]),
             ui.entity(action + "Control", [ui.at(450, y, 380, ROW_H),
                                             ui.text("", 26, ui.BADGE, align="left")])]
    mark = ui.icon(ICONS[action])
    if mark:
        parts.insert(0, ui.entity(action + "Icon", [ui.at(84, y + 2, 36, 36), mark]))
    return parts


def template():
    rows = []
    for i, (action, words) in enumerate(ACTIONS):
        rows += row(i, action, words)
    menus_y = ROW_Y + len(ACTIONS) * ROW_STEP
    bottom = menus_y + ROW_STEP + 12
    # Hung from the top, so the button stays above the ad banner's band.
    box = ui.entity("Panel", [ui.anchored(0.5, 0, 0, 20, 920, bottom + 74), ui.panel_image()], [
        ui.entity("Title", [ui.at(0, 14, 920, 56), ui.text("CONTROLS", 44, ui.BADGE)]),
        ui.entity("Device", [ui.at(0, 66, 920, 40), ui.text("", 26, ui.TEXT_DIM)]),
    ] + rows + [
        ui.entity("MenusName", [ui.at(140, menus_y, 300, ROW_H), ui.text("MENUS", 26, align="left")]),
        ui.entity("MenusControl", [ui.at(450, menus_y, 380, ROW_H),
                                   ui.text("", 26, ui.BADGE, align="left")]),
        ui.text_button("ControlsBack", ui.at(350, bottom, 220, 54), "OK",
                       [ui.listener(ROOT, "ControlsScreen", "Close")], ui.BUTTON_ACCENT, 30),
    ])
    return ui.overlay_panel("Controls", "ControlsScreen", box)


if __name__ == "__main__":
    ui.write(os.path.join(ui.CONTENT, "templates", "ui", "controls.json"), template())
