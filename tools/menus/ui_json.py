"""Builders for UI entities of scene and template files (canvas 1280 x 720, y down).

Shared by the menu generators so that every button, label and panel is made the same way.
"""

import json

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


def button(listeners, interactable=True):
    c = {"type": "Button", "onClick": list(listeners)}
    if not interactable:
        c["interactable"] = False
    return c


def label(words, size=32, color=TEXT, name="Label"):
    """A text filling its parent."""
    return entity(name, [fill(), text(words, size, color)])


def text_button(name, rect, words, listeners, color=BUTTON, size=32, children=(),
                interactable=True, active=True):
    return entity(name, [rect, image(color), button(listeners, interactable)],
                  [label(words, size)] + list(children), active)


def badge(words="AD"):
    """A small mark in the top-right corner of its parent."""
    return entity("Badge", [anchored(1, 0, -2, 4, 40, 26), text(words, 20, BADGE)])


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
