#!/usr/bin/env python3
"""Writes content/templates/ui/options.json, the Options panel that the main menu and
every level carry: sound, fullscreen, touch controls, the level clock, ghost runs and
the keys and pad buttons of each action. OptionsPanel on the root writes the labels.

Run:  python3 tools/menus/make_options_menu.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ui_json as ui  # noqa: E402

ROOT = "/Options"

# The actions in the order of engine::InputBindings::kActions, as the panel names them.
ACTIONS = [("Left", "LEFT"), ("Right", "RIGHT"), ("Jump", "JUMP"), ("Sword", "SWORD"),
           ("Bow", "BOW"), ("Pause", "PAUSE"), ("RewardHealth", "HEALTH REWARD"),
           ("RewardBow", "ARROWS REWARD")]


def call(method, arg=None):
    return [ui.listener(ROOT, "OptionsPanel", method, arg)]


def caption(name, x, y, w, h, words, size=28, color=ui.TEXT, align="left"):
    return ui.entity(name, [ui.at(x, y, w, h), ui.text(words, size, color, align=align)])


def setting_rows():
    rows = []
    y0, step, h = 84, 64, 52
    for i, (name, words) in enumerate([("Music", "MUSIC"), ("Effects", "EFFECTS")]):
        y = y0 + i * step
        method = name + "Volume"
        rows += [caption(name + "Name", 30, y, 250, h, words, 24),
                 ui.text_button(name + "Down", ui.at(280, y, 64, h), "-", call(method, -1), size=34),
                 caption(name + "Value", 348, y, 88, h, "", 30, align="center"),
                 ui.text_button(name + "Up", ui.at(440, y, 64, h), "+", call(method, 1), size=34)]
    toggles = [("Fullscreen", "FULLSCREEN"), ("TouchSize", "TOUCH SIZE"),
               ("TouchOpacity", "TOUCH OPACITY"), ("ShowClock", "LEVEL CLOCK"),
               ("Ghosts", "GHOST RUNS")]
    for i, (name, words) in enumerate(toggles):
        y = y0 + (i + 2) * step
        rows += [caption(name + "Name", 30, y, 250, h, words, 24),
                 ui.text_button(name + "Value", ui.at(280, y, 224, h), "", call(name), size=28)]
    return rows


def binding_rows():
    rows = [caption("KeyHeading", 800, 40, 170, 40, "KEY", 24, ui.TEXT_DIM, "center"),
            caption("PadHeading", 984, 40, 170, 40, "PAD", 24, ui.TEXT_DIM, "center")]
    for i, (action, words) in enumerate(ACTIONS):
        y = 84 + i * 54
        rows += [caption("Bind" + action + "Name", 560, y, 236, 46, words, 24),
                 ui.text_button("Bind" + action + "Key", ui.at(800, y, 170, 46), "",
                                call("Rebind", 2 * i), size=24),
                 ui.text_button("Bind" + action + "Pad", ui.at(984, y, 170, 46), "",
                                call("Rebind", 2 * i + 1), size=24)]
    rows.append(caption("Message", 560, 512, 600, 36, "", 22, ui.BADGE))
    return rows


def template():
    box = ui.entity("Panel", [ui.at(40, 20, 1200, 620), ui.panel_image()], [
        ui.entity("Title", [ui.at(0, 14, 500, 60), ui.text("OPTIONS", 44, ui.BADGE)]),
    ] + setting_rows() + binding_rows() + [
        ui.text_button("Back", ui.at(30, 556, 170, 48), "BACK", call("Close"), ui.BUTTON_ACCENT, 28),
        ui.text_button("OpenControls", ui.at(214, 556, 190, 48), "CONTROLS",
                       [ui.listener("/Controls", "ControlsScreen", "Open")], size=26),
        ui.text_button("OpenCredits", ui.at(418, 556, 170, 48), "CREDITS",
                       [ui.listener("/Credits", "CreditsPanel", "Open")], size=26),
        ui.text_button("ResetBindings", ui.at(800, 560, 354, 46), "RESET TO DEFAULTS",
                       call("ResetBindings"), size=24),
    ])
    return ui.overlay_panel("Options", "OptionsPanel", box)


if __name__ == "__main__":
    ui.write(os.path.join(ui.CONTENT, "templates", "ui", "options.json"), template())
