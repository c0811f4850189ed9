#!/usr/bin/env python3
"""Writes content/templates/ui/pause_menu.json, the in-level interface of every level:
the pause button and panel (resume, music, the two reward buttons, back to the main
menu), the music entity "Music1" and the health and arrow labels.

Run:  python3 tools/menus/make_pause_menu.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ui_json as ui  # noqa: E402



def pause_call(method, target="../../.."):
    """A listener on the root's Script4Pause; the panel's buttons sit three levels below it."""
    return [ui.listener(target, "Script4Pause", method)]


def status_label(name, y, component, icon_name):
    """A label rewritten every frame by `component`, after its icon when the set is drawn."""
    mark = ui.icon(icon_name)
    x = 56 if mark else 16
    label = ui.entity(name, [ui.at(x, y, 316 - x, 44),
                             ui.text("", 30, ui.TEXT, align="left", shadow="#000000"),
                             {"type": component}])
    return [ui.entity(name + "Icon", [ui.at(12, y + 4, 36, 36), mark]), label] if mark else [label]


def status_box():
    """Health and arrows in the top-left corner, on a dark backing that reads over any level."""
    return ui.entity("Status", [ui.anchored(0, 0, 16, 14, 330, 100), ui.image("#80000000", raycast=False)],
                     status_label("Health", 6, "LivesArrowTracker", "heart") +
                     status_label("Arrows", 50, "arrowsleft", "arrow"))


def level_title():
    """The level's number and title at the top centre, where play leaves the screen free."""
    label = ui.entity("LevelHeading", [ui.fill(), ui.text("", 26, ui.TEXT, shadow="#000000"),
                                {"type": "LevelHeadingText"}])
    return ui.entity("LevelTitle", [ui.anchored(0.5, 0, 0, 14, 560, 44),
                                    ui.image("#80000000", raycast=False)], [label])


def level_clock():
    """The run's time beside the pause button, shown while the player's ShowClock is on."""
    label = ui.entity("ClockTime", [ui.fill(), ui.text("", 28, ui.TEXT, shadow="#000000")])
    face = ui.entity("ClockFace", [ui.fill(), ui.image("#80000000", raycast=False)], [label],
                     active=False)
    return ui.entity("Clock", [ui.anchored(1, 0, -124, 40, 150, 44),
                               {"type": "LevelClockDisplay", "face": "./ClockFace"}], [face])


def pause_button():
    pause = ui.icon("pause")
    mark = ui.entity("Icon", [ui.anchored(0.5, 0.5, 0, 0, 48, 48), pause]) if pause else ui.label("II", 36)
    parts = ui.button_parts(pause_call("Pause", ".."), sheet_name="round")
    parts[1]["navigable"] = False  # a control of play: the back key pauses
    return ui.entity("PauseButton", [ui.anchored(1, 0, -24, 20, 84, 84)] + parts, [mark])


def music_switch(row):
    """The music switch, with a note or a struck-out note by whether the music object is on."""
    on, off = ui.icon("music_on"), ui.icon("music_off")
    if not on:
        return row("MusicSwitch", 1, "MUSIC ON / OFF", pause_call("musicactivate"))
    looks = [ui.entity(name, [ui.anchored(0, 0.5, 18, 0, 48, 48), look], active=shown)
             for name, look, shown in (("MusicOn", on, True), ("MusicOff", off, False))]
    switch = row("MusicSwitch", 1, "MUSIC", pause_call("musicactivate"), children=looks)
    switch["components"].append({"type": "ActiveStateIcon", "target": "../../../Music1",
                                 "onLook": "./MusicOn", "offLook": "./MusicOff"})
    return switch


def pause_panel():
    def row(name, i, words, listeners, color=ui.BUTTON, children=()):
        return ui.text_button(name, ui.at(40, 96 + i * 74, 360, 64), words, listeners, color, 30,
                              children)

    box = ui.entity("Box", [ui.anchored(0.5, 0.5, 0, 0, 440, 560), ui.panel_image()], [
        ui.entity("Title", [ui.at(0, 20, 440, 70), ui.text("PAUSED", 48, ui.BADGE)]),
        row("Resume", 0, "RESUME", pause_call("Unpause"), ui.BUTTON_ACCENT),
        music_switch(row),
        row("ArrowsReward", 2, "12 ARROWS", pause_call("BowReward"), children=[ui.badge()]),
        row("HealthReward", 3, "130 HEALTH", pause_call("HealthReward"), children=[ui.badge()]),
        # Leaving for the main menu restores normal speed first, as the end menu's Quit.
        row("PauseOptions", 4, "OPTIONS", [ui.listener("/Options", "OptionsPanel", "Open")]),
        ui.entity("PauseQuit", [ui.at(40, 96 + 5 * 74, 360, 64), {"type": "GameOverUI"}] +
                  ui.button_parts([ui.listener(".", "GameOverUI", "Quit")]),
                  [ui.label("MAIN MENU", 30)]),
    ])
    # The dimmed screen takes every touch, so the controls below it rest while paused.
    return ui.entity("PausePanel", [ui.fill(), ui.image(ui.DIM_SCREEN)], [box], active=False)


def music():
    # LevelMusic comes first: it picks the level's world track before the player starts.
    return {"name": "Music1", "components": [{"type": "LevelMusic"},
                                              {"type": "MusicPlayer", "clip": "music/meadow.ogg"}]}


def template():
    return ui.entity("PauseMenu", [
        ui.canvas(),
        ui.fill(),
        {"type": "Script4Pause", "PausePanel": "./PausePanel", "PauseBTN": "./PauseButton",
         "Music1": "./Music1"},
    ], [
        status_box(),
        level_title(),
        level_clock(),
        pause_button(),
        pause_panel(),
        music(),
    ])


if __name__ == "__main__":
    ui.write(os.path.join(ui.CONTENT, "templates", "ui", "pause_menu.json"), template())
