#!/usr/bin/env python3
"""Writes content/scenes/main_menu.json, the main menu (build index 0).

Panels: "Menu" (Play, Levels, Skins), the two level select pages with the 69 level
buttons, and the skin panel with its two pages, the lock markers and a preview of the
chosen skin. The behaviour lives in the components of "MenuControl"; this file only
places objects and binds buttons. Run it again after changing it or when the skin art
changes:  python3 tools/menus/make_main_menu.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "levels"))
import ui_json as ui  # noqa: E402
from worlds import world_of  # noqa: E402


LEVEL_BUTTONS = 69
PAGE1_BUTTONS = 35  # buttons 1-35 on the first level select page, 36-69 on the second
SKINS = 19
SKIN_ENTRIES = 18  # the panel component's own entries; skin 19 sits beside them on page 2
SKINS_PER_PAGE = 9

# The ad banner stays up at the bottom centre once a level has started (600 x 60 window
# pixels, more canvas units on a small window): between x 300 and 980 no button goes below
# this line, or clicks there would land on the banner. Only the bottom corners go lower.
BANNER_CLEAR_BOTTOM = 620

# Skins earned by progress, in marker order LockedSkin1..7, with the progress that shows
# each (the panel component's thresholds): the skins that change play, weakest first.
LOCKED_SKINS = [(3, 11), (2, 21), (6, 31), (4, 41), (12, 51), (7, 61), (16, 70)]
# Shown under an entry: what the skin changes (health, run speed).
SKIN_EFFECTS = {2: (100, None), 3: (90, None), 4: (110, 125), 6: (110, 110), 7: (130, 120),
                12: (120, 120), 16: (1000, 210)}
AD_FIRST = {5, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19}
# Stand-in colours while a skin has no sheet yet.
SKIN_COLORS = ["#D9D9D9", "#C0392B", "#2E86C1", "#F1C40F", "#8E44AD", "#27AE60", "#E67E22",
               "#1ABC9C", "#7F8C8D", "#E84393", "#6C5CE7", "#00B894", "#FD79A8", "#636E72",
               "#0984E3", "#D63031", "#FDCB6E", "#55EFC4", "#2D3436"]

CONTROL = "/MenuControl"
AREA = "/MenuCanvas/Area"
LEVEL_PAGE = {1: AREA + "/LevelPage1", 2: AREA + "/LevelPage2"}
SKIN_PANEL = AREA + "/SkinPanel"
SKIN_PAGE = {1: SKIN_PANEL + "/SkinPage1", 2: SKIN_PANEL + "/SkinPage2"}
PREVIEW = SKIN_PANEL + "/Preview"
QUIT_PROMPT = "/MenuCanvas/QuitPrompt"


def skin_sprite(n):
    """The skin's standing frame, or None while its sheet is not drawn yet."""
    path = "art/hero/skin%02d.png" % n
    return path + "#idle0" if os.path.exists(os.path.join(ui.CONTENT, path)) else None


def skin_look(n, name, frame_rect, plain_rect):
    """The skin's frame in `frame_rect` (frames are square), or a plain stand-in of the
    hero's proportions in `plain_rect`."""
    sprite = skin_sprite(n)
    if sprite:
        return ui.entity(name, [frame_rect, ui.image("#FFFFFF", sprite, raycast=False, preserve=True)])
    return ui.entity(name, [plain_rect, ui.image(SKIN_COLORS[n - 1], raycast=False)])


def panel_call(method):
    return ui.listener(CONTROL, "NextandBackButton", method)


# The bottom corners, left and right of the banner's band: the way home and the way on.
CORNER_LEFT = ui.at(40, 620, 220, 70)
CORNER_RIGHT = ui.at(1020, 620, 220, 70)


def home_button():
    return ui.text_button("Home", CORNER_LEFT, "MENU", [ui.listener(CONTROL, "BackToMenu", "ToMenu")],
                          size=30)


def corner_button(name, words, listeners):
    return ui.text_button(name, CORNER_RIGHT, words, listeners, size=30)


# --- Menu -----------------------------------------------------------------------------

def menu_panel():
    def big(name, y, words, listeners, color=ui.BUTTON):
        return ui.text_button(name, ui.at(440, y, 400, 100), words, listeners, color, 44)

    # The game's two weapons flank the buttons, when the icon set is drawn.
    weapons = [ui.entity(name, [ui.at(x, 300, 200, 200), ui.icon(name.lower())])
               for name, x in (("Sword", 160), ("Bow", 920)) if ui.icon(name.lower())]
    play = big("Play", 250, "PLAY", [ui.listener(CONTROL, "MainManuControlScript", "levelToLoad", 1)],
               ui.BUTTON_ACCENT)
    play["components"][2]["defaultFocus"] = True  # not the Options button above it
    return ui.entity("Menu", [ui.fill()], weapons + [
        play,
        big("Levels", 380, "LEVELS", [panel_call("ToLevelSelect")]),
        # The skin panel opens from the level select; going through it keeps the panels'
        # own order of steps.
        big("Skins", 510, "SKINS", [panel_call("ToLevelSelect"), panel_call("ToSkipPanel")]),
        ui.text_button("OptionsButton", ui.at(1030, 30, 220, 64), "OPTIONS",
                       [ui.listener("/Options", "OptionsPanel", "Open")], size=30),
    ])


# --- Level select -----------------------------------------------------------------------

LOCKED_NUMBER = "#8098A8BC"


def locked_sound_of(button):
    button["lockedSound"] = "locked"
    return button


def locked_sound(entity):
    """A press on the entity's button while it is locked sounds the "locked" effect."""
    for c in entity["components"]:
        if c["type"] == "Button":
            locked_sound_of(c)
    return entity


COLUMNS = 7


def row_worlds(first, row):
    """The label left of a row of level buttons: the worlds its levels belong to."""
    ks = range(first + row * COLUMNS, min(first + (row + 1) * COLUMNS, LEVEL_BUTTONS + 1))
    names = []
    for k in ks:
        if world_of(k + 1) not in names:
            names.append(world_of(k + 1))
    return ui.entity("Worlds%d" % (row + 1),
                     [ui.at(10, 150 + row * 78, 150, 68),
                      ui.text(" / ".join(n.upper() for n in names), 18, ui.TEXT_DIM)])


def level_button(k, slot):
    """Button k starts the level after it (build index k + 1); level 1 is Play's."""
    column, row = slot % COLUMNS, slot // COLUMNS
    rect = ui.at(170 + column * 140, 150 + row * 78, 120, 68)
    # "Best" shows the level's best time once the button is open (LevelSelectTimes).
    best = ui.entity("Best", [ui.at(0, 47, 120, 15), ui.text("", 13, ui.BADGE, shadow="#000000")])
    button = locked_sound(ui.text_button(
        "Level%d" % k, rect, str(k + 1),
        [ui.listener(CONTROL, "MainManuControlScript", "levelToLoad", k + 1)],
        children=[level_padlock(), best], interactable=False))
    # Drawn locked until the look first runs: a page not yet opened shows the same.
    number = button["children"][0]["components"][1]
    number["color"] = LOCKED_NUMBER
    button["components"].append({"type": "LockedLevelLook", "button": ".", "padlock": "./Padlock",
                                 "number": "./Label", "lockedColor": LOCKED_NUMBER})
    return button


def level_padlock():
    """The mark of a level not yet open, left of its dimmed number, as on the skin locks."""
    mark = ui.icon("padlock", ui.TEXT_DIM) or ui.text("X", 20, ui.TEXT_DIM)
    return ui.entity("Padlock", [ui.anchored(0, 0.5, 7, 0, 26, 26), mark])


def level_page(page):
    first, last = (1, PAGE1_BUTTONS) if page == 1 else (PAGE1_BUTTONS + 1, LEVEL_BUTTONS)
    children = [ui.entity("Heading", [ui.at(0, 110, 1280, 40),
                                      ui.text("LEVELS %d - %d" % (first + 1, last + 1), 30,
                                              ui.TEXT_DIM)])]
    # The heading tells of the level button the player is on (LevelSelectInfo).
    children += [row_worlds(first, row) for row in range(-(-(last - first + 1) // COLUMNS))]
    children += [level_button(k, k - first) for k in range(first, last + 1)]
    children.append(home_button())
    if page == 1:
        # The page's own actions sit in a row above the banner's band, centred under the grid.
        reward = ui.text_button("Reward", ui.at(300, BANNER_CLEAR_BOTTOM - 74, 500, 70),
                                "UNLOCK LEVELS 2 - 11",
                                [ui.listener(CONTROL, "MainManuControlScript", "rewardsystem")],
                                ui.BUTTON_ACCENT, 30, [ui.badge()])
        # Once the shown progress is past the unlock, a press only asks for a video.
        reward["components"].append({"type": "RewardUnlockLabel", "levelSelect": CONTROL,
                                     "label": "./Label"})
        children += [
            reward,
            ui.text_button("SkinsButton", ui.at(820, BANNER_CLEAR_BOTTOM - 74, 160, 70), "SKINS",
                           [panel_call("ToSkipPanel")], size=30),
            corner_button("Next", "NEXT", [panel_call("NextPage")]),
        ]
    else:
        children.append(corner_button("Previous", "PREVIOUS", [panel_call("BackButton")]))
    return ui.entity("LevelPage%d" % page, [ui.fill()], children, active=False)


# --- Skin panel -------------------------------------------------------------------------

def entry_face(n):
    """What an available skin entry shows: its look, number, effects and ad mark."""
    face = [skin_look(n, "Look", ui.at(20, 2, 100, 100), ui.at(45, 6, 50, 100)),
            ui.entity("Number", [ui.at(0, 100, 140, 28), ui.text(str(n), 24)])]
    if n in SKIN_EFFECTS:
        # One line inside the card's frame even at "HP 1000 SPD 210": a smaller, regular face.
        health, speed = SKIN_EFFECTS[n]
        words = "HP %d" % health + (" SPD %d" % speed if speed else "")
        face.append(ui.entity("Effect", [ui.at(8, 127, 124, 18),
                                         ui.text(words, 14, ui.BADGE, bold=False)]))
    if n in AD_FIRST:
        face.append(ui.badge())
    return face


def choose(n):
    return [ui.listener(CONTROL, "skinchangingscript", "Skin%dActive" % n)]


def skin_entry(n, slot):
    rect = ui.at(50 + (slot % 5) * 160, 150 + (slot // 5) * 180, 140, 160)
    markers = {skin: (k + 1, threshold) for k, (skin, threshold) in enumerate(LOCKED_SKINS)}
    if n not in markers:
        return ui.entity("Skin%d" % n, [rect] + ui.button_parts(choose(n)), entry_face(n))
    # A locked entry shows a padlock; its marker, the unlocked entry, covers it once the
    # progress reaches the threshold.
    marker, threshold = markers[n]
    padlock = ui.icon("padlock") or ui.text("LOCKED", 20, ui.TEXT_DIM)
    # A button that never opens, only so that a press on the padlock says "locked"; it
    # keeps the entry's own look.
    closed = dict(ui.button([], interactable=False), disabledColor="#FFFFFF")
    return ui.entity("Skin%d" % n, [rect, ui.panel_image(), locked_sound_of(closed)], [
        ui.entity("Padlock", [ui.at(30, 16, 80, 80), padlock]),
        ui.entity("Unlock", [ui.at(0, 100, 140, 50), ui.text("WIN LEVEL %d" % threshold, 16,
                                                                ui.TEXT_DIM)]),
        ui.entity("LockedSkin%d" % marker, [ui.fill()] + ui.button_parts(choose(n)), entry_face(n),
                  active=False),
    ])


def skin_page(page):
    first = 1 if page == 1 else SKINS_PER_PAGE + 1
    numbers = list(range(first, first + SKINS_PER_PAGE))
    if page == 2:
        numbers.append(SKINS)
    children = [skin_entry(n, slot) for slot, n in enumerate(numbers)]
    # The switch to the other page sits in the same place on both, centred under the grid.
    name, words, method = (("NextSkins", "PAGE 2", "SkinPageActive2") if page == 1 else
                           ("PreviousSkins", "PAGE 1", "SkinPageActive1"))
    children.append(ui.text_button(name, ui.at(345, 520, 190, 70), words, [panel_call(method)],
                                   size=30))
    return ui.entity("SkinPage%d" % page, [ui.fill()], children, active=(page == 1))


def preview():
    looks = [ui.entity("Caption", [ui.at(0, 10, 340, 40), ui.text("YOUR HERO", 28, ui.TEXT_DIM)])]
    for n in range(1, SKINS + 1):
        look = skin_look(n, "PreviewSkin%d" % n, ui.at(40, 60, 260, 260),
                         ui.at(110, 70, 120, 240))
        look["active"] = n == 1
        looks.append(look)
    return ui.entity("Preview", [ui.at(900, 150, 340, 340), ui.panel_image()], looks)


def skin_panel():
    return ui.entity("SkinPanel", [ui.fill()], [
        ui.entity("Heading", [ui.at(0, 110, 1280, 40), ui.text("SKINS", 30, ui.TEXT_DIM)]),
        skin_page(1),
        skin_page(2),
        preview(),
        home_button(),
        corner_button("ToLevels", "LEVELS", [panel_call("SkipBack")]),
    ], active=False)


# --- The scene --------------------------------------------------------------------------

def entry_path(n):
    page = 1 if n <= SKINS_PER_PAGE else 2
    return "%s/Skin%d" % (SKIN_PAGE[page], n)


def control():
    level_select = {"type": "MainManuControlScript"}
    for k in range(1, LEVEL_BUTTONS + 1):
        level_select["levelButton%d" % k] = "%s/Level%d" % (LEVEL_PAGE[1 if k <= PAGE1_BUTTONS else 2], k)
    panels = {"type": "NextandBackButton", "NextPanel": LEVEL_PAGE[2],
              "PreviousPanel": LEVEL_PAGE[1], "SkipPanel": SKIN_PANEL, "Menu": AREA + "/Menu",
              "Skinpage1": SKIN_PAGE[1], "SkinPage2": SKIN_PAGE[2]}
    for k, (skin, _) in enumerate(LOCKED_SKINS, start=1):
        panels["LockedSkin%d" % k] = "%s/LockedSkin%d" % (entry_path(skin), k)
    for n in range(1, SKIN_ENTRIES + 1):
        panels["Skin%d" % n] = entry_path(n)
    home = {"type": "BackToMenu", "Menu": AREA + "/Menu", "NextPanel": LEVEL_PAGE[2],
            "PreviousPanel": LEVEL_PAGE[1], "SkipPanel": SKIN_PANEL, "quitPrompt": CONTROL}
    quit_prompt = {"type": "QuitPrompt", "Prompt": QUIT_PROMPT}
    times = {"type": "LevelSelectTimes", "page1": LEVEL_PAGE[1], "page2": LEVEL_PAGE[2]}
    info = {"type": "LevelSelectInfo", "page1": LEVEL_PAGE[1], "page2": LEVEL_PAGE[2]}
    skins = {"type": "skinchangingscript"}
    for n in range(1, SKINS + 1):
        skins["Skin%d" % n] = "%s/PreviewSkin%d" % (PREVIEW, n)
    return {"name": "MenuControl", "components": [level_select, panels, home, quit_prompt, skins,
                                                  times, info]}


def quit_prompt():
    """The question the back key asks on the first panel; over everything, taking every
    touch, so the menu below rests while it shows. "No" has the focus first."""
    def answer(name, x, words, method, color):
        b = ui.text_button(name, ui.at(x, 150, 180, 76), words,
                           [ui.listener(CONTROL, "QuitPrompt", method)], color, 32)
        if name == "No":
            b["components"][2]["defaultFocus"] = True
        return b
    box = ui.entity("Box", [ui.anchored(0.5, 0.5, 0, 0, 480, 260), ui.panel_image()], [
        ui.entity("Title", [ui.at(0, 30, 480, 80), ui.text("Quit Swordbow?", 44)]),
        answer("No", 50, "NO", "No", ui.BUTTON),
        answer("Yes", 250, "YES", "Yes", ui.BUTTON_ACCENT),
    ])
    return ui.entity("QuitPrompt", [ui.fill(), ui.image(ui.DIM_SCREEN)], [box], active=False)


MENU_DIMMER = "#9816202E"


def scene():
    area = ui.entity("Area", [ui.reference_area()], [
        ui.entity("Title", [ui.at(0, 20, 1280, 90), ui.text("SWORDBOW", 72, ui.BADGE)]),
        menu_panel(),
        level_page(1),
        level_page(2),
        skin_panel(),
    ])
    # The levels' own sky and hills behind a dimmer, so the menu looks like the game.
    canvas = ui.entity("MenuCanvas", [ui.canvas(), ui.fill(), ui.image(MENU_DIMMER, raycast=False)],
                       [area, quit_prompt()])
    camera = {"name": "MenuCamera", "position": [13, 7.5],
              "components": [{"type": "Camera2D", "boundsFromMap": False}]}
    music = {"name": "MenuMusic", "components": [{"type": "MusicPlayer", "clip": "music/menu.ogg"}]}
    return {"entities": [{"template": "ads/ad_manager"}, {"template": "level/background"}, camera,
                         control(), canvas, music, {"template": "ui/options"},
                         {"template": "ui/controls"}, {"template": "ui/credits"}]}


if __name__ == "__main__":
    ui.write(os.path.join(ui.CONTENT, "scenes", "main_menu.json"), scene())
