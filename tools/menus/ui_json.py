"""Builders for UI entities of scene and template files (canvas 1280 x 720, y down).

Shared by the menu generators so that every button, label and panel is made the same way.
"""

import json
import os

CONTENT = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                       "content")

UI_LAYER = 5
FONT_BOLD = True

# Colours of the menus.
BACKGROUND = "#16202E"
PANEL = "#26344A"
BUTTON = "#3A6EA5"
BUTTON_ACCENT = "#D08A2E"
TEXT = "#FFFFFF"
TEXT_DIM = "#A8B4C4"
BADGE = "#FFD54A"
DIM_SCREEN = "#B0000000"


def ui_sheet(name):
    """A sheet of the shared UI art ("art/ui/button.png"), or None while it is not drawn."""
    path = "art/ui/%s.png" % name
    return path if os.path.exists(os.path.join(CONTENT, path)) else None


def icon(name, color="#FFFFFF"):
    """An icon of the shared set at its proportions, letting touches through; None
    while the set is not drawn."""
    sheet = ui_sheet("icons")
    return image(color, "%s#%s" % (sheet, name), raycast=False, preserve=True) if sheet else None


def panel_image(color=None):
    """The framed panel look, or a plain fill while the UI art is not drawn."""
    sheet = ui_sheet("panel")
    return image("#FFFFFF", sheet + "#panel") if sheet else image(color or PANEL)


def at(x, y, w, h):
    """A rect whose top-left corner is (x, y) inside its parent."""
    return {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
            "position": [x, y], "size": [w, h]}


def anchored(ax, ay, x, y, w, h):
    """A rect at anchor (ax, ay) of its parent, its own matching corner moved by (x, y)."""
    return {"type": "UiRect", "anchorMin": [ax, ay], "anchorMax": [ax, ay], "pivot": [ax, ay],
            "position": [x, y], "size": [w, h]}


def canvas():
    """Marks a root entity as a UI canvas; its descendants with a UiRect are drawn over the world."""
    return {"type": "Canvas"}


def fill():
    """A rect covering its parent."""
    return {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}


def reference_area():
    """The 1280 x 720 reference area, centred on any screen."""
    return {"type": "UiRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
            "pivot": [0.5, 0.5], "position": [0, 0], "size": [1280, 720]}


def entity(name, components=(), children=(), active=True):
    e = {"name": name, "layer": UI_LAYER}
    if not active:
        e["active"] = False
    e["components"] = list(components)
    if children:
        e["children"] = list(children)
    return e


def image(color, sprite=None, raycast=True, preserve=False):
    """A colour fill, or a sprite ("art/ui/button.png#normal") tinted by `color`."""
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    if not raycast:
        c["raycastTarget"] = False
    if preserve:
        c["preserveAspect"] = True
    return c


def text(words, size=32, color=TEXT, align="center", valign="middle", bold=FONT_BOLD, shadow=""):
    """A label; only what differs from the Text defaults is written."""
    c = {"type": "Text", "text": words}
    for key, value, default in (("fontSize", size, 32), ("color", color, "#FFFFFF"),
                                ("alignment", align, "center"),
                                ("verticalAlignment", valign, "middle"), ("bold", bold, False),
                                ("shadowColor", shadow, "")):
        if value != default:
            c[key] = value
    return c


def listener(target, component, method, arg=None):
    b = {"target": target, "component": component, "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


def button(listeners, interactable=True, sheet=None):
    """A button; with a sheet of normal, pressed and disabled frames, their looks."""
    c = {"type": "Button", "onClick": list(listeners)}
    if not interactable:
        c["interactable"] = False
    if sheet:
        c["pressedSprite"] = sheet + "#pressed"
        c["disabledSprite"] = sheet + "#disabled"
    return c


def button_parts(listeners, color=BUTTON, interactable=True, sheet_name="button"):
    """The Image and Button of a framed button tinted by `color` (a plain fill while the
    UI art is not drawn)."""
    sheet = ui_sheet(sheet_name)
    look = image(color, sheet + "#normal") if sheet else image(color)
    return [look, button(listeners, interactable, sheet)]


def label(words, size=32, color=TEXT, name="Label"):
    """A text filling its parent."""
    return entity(name, [fill(), text(words, size, color)])


def text_button(name, rect, words, listeners, color=BUTTON, size=32, children=(),
                interactable=True, active=True):
    return entity(name, [rect] + button_parts(listeners, color, interactable),
                  [label(words, size)] + list(children), active)


def overlay_panel(name, component, panel):
    """A canvas `name` whose `component` opens and closes the child "Box": `panel` in the
    reference area over a dimmed screen that takes every touch, so nothing below reacts.
    The box's OverlayPanel gives it the back key while it shows."""
    area = entity("Area", [reference_area()], [panel])
    screen = entity("Box", [fill(), image(DIM_SCREEN), {"type": "OverlayPanel"}], [area],
                    active=False)
    return entity(name, [canvas(), fill(), {"type": component}], [screen])


def badge(words="AD"):
    """A small mark in the top-right corner of its parent; hidden when the game runs
    without ads."""
    return entity("Badge", [anchored(1, 0, -2, 4, 40, 26), text(words, 20, BADGE),
                            {"type": "AdBadge"}])


def dumps(value, indent=0):
    """JSON with short objects and arrays on one line, so the files stay readable."""
    flat = json.dumps(value)
    if len(flat) + indent <= 110 or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = ["%s%s: %s" % (pad, json.dumps(k), dumps(v, indent + 2)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dumps(v, indent + 2) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write(path, root):
    with open(path, "w", encoding="utf-8") as out:
        out.write(dumps(root) + "\n")
