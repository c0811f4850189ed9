#pragma once

#include <string>

#include "engine/event_list.h"
#include "engine/reflect.h"

namespace engine {

/// A UI button (data side): interactable flag and the bindings run on click. A click
/// on a button whose entity is inactive, or that is not interactable, does nothing but
/// sound `lockedSound` (when the button is shown but not interactable).
/// Looks: the Image on the same entity is tinted by the colour of the button's state
/// (and shows that state's sprite when one is given). Needs a UiRect to be touched.
class Button final : public Component {
    SB_COMPONENT(Button)
public:
    bool interactable = true;
    EventList onClick;

    /// Tints over the Image's colour, "#RRGGBB" or "#AARRGGBB", per state.
    std::string normalColor = "#FFFFFF";
    std::string pressedColor = "#C0C0C0";
    std::string disabledColor = "#80808080";
    /// Sprites (or "sheet.png#frame" references) replacing the Image's sprite while
    /// pressed / not interactable; empty: keep it.
    std::string pressedSprite;
    std::string disabledSprite;
    /// Canvas units added on every side of the UiRect for touches (hit area larger than
    /// the art), >= 0.
    float hitPadding = 0.0f;
    /// Clicks as the finger lands instead of when it lifts (action buttons in play).
    bool clickOnPress = false;
    /// Effects (Sound names) of a click and of a press on a shown, non-interactable
    /// button (a locked level); empty: silent (buttons whose action makes its own sound).
    std::string clickSound = "click";
    std::string lockedSound;
    /// Menu keys and pads move the focus onto it (engine/ui/ui_focus.h); false for the
    /// controls of play, which have keys of their own.
    bool navigable = true;
    /// Takes the focus first when its menu comes up (the end menu's next level, "no"
    /// of a question).
    bool defaultFocus = false;
    /// A virtual button ("Sword") whose press clicks this button while a finger could
    /// reach it (not covered by a menu); empty: none.
    std::string shortcut;

    /// A click now (console `press`); false when ignored.
    bool click();
    /// A click from the platform: queued for the frame's click step.
    void queueClick();
    bool clickable() const;

private:
    void soundLocked() const;
};

/// A UI text label (data side), drawn inside its UiRect with the shipped DejaVu Sans,
/// wrapped at the rect's width.
class Text final : public Component {
    SB_COMPONENT(Text)
public:
    std::string text;
    /// Glyph height in canvas units, > 0.
    float fontSize = 32.0f;
    /// "#RRGGBB" or "#AARRGGBB".
    std::string color = "#FFFFFF";
    /// "left", "center" or "right".
    std::string alignment = "center";
    /// "top", "middle" or "bottom".
    std::string verticalAlignment = "middle";
    bool bold = false;
    /// "#RRGGBB" or "#AARRGGBB": a drop shadow below and right of the glyphs; empty: none.
    std::string shadowColor;
};

}  // namespace engine
