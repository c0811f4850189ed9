#pragma once

// Menus by keyboard and game controller. The focus rests on one button of the menu that
// shows; the direction keys move it to the nearest button in that direction, "Submit"
// presses it. A button takes part when it is navigable, can be clicked and a finger could
// reach it (nothing covers its centre), so a dialog over a menu keeps the focus to
// itself and the controls of play never take it.
//
// The highlight shows only while the player uses keys or a pad, or while the mouse rests
// on a button; a touch hides it until the next key. The first key after a touch shows
// the focus where it is without moving it. A menu that comes up while keys are in use
// puts the focus on its defaultFocus button, else on its first button in reading order;
// there, the first press of the jump key (also a menu press) is taken as meant for play
// and only confirms the focus, so jumping across a level's end line never presses the end
// menu. Enter, the directions and later presses act at once.

#include <vector>

#include "engine/handle.h"
#include "engine/ui/canvas_view.h"
#include "engine/ui/ui_tree.h"

namespace engine {

class World;
class Entity;

class UiFocus {
public:
    /// The screen the UI is laid out on (the front end's output; 1280x720 until set).
    void setScreen(const CanvasView& view) { view_ = view; }

    /// Frame step 2, after the presses of this frame are known: focus moves and presses
    /// by the menu keys, "Cancel" becomes "Back" while a menu shows, and buttons with a
    /// shortcut take their virtual button.
    void step(World& world);

    /// The mouse rests on `button` (nullptr: on none): it shows the highlight.
    void hover(Entity* button);
    /// A touch: no highlight until the next key or pad press.
    void hide();

    /// The button the player is on, focused by keys or under the mouse; nullptr while no
    /// highlight shows (after a touch, or before any key).
    const Entity* pointedAt() const { return mode_ == Mode::Hidden ? nullptr : focus_.get(); }
    /// The button to draw highlighted, or nullptr; `elements` as drawn this frame.
    const Entity* highlighted(const std::vector<UiElement>& elements) const;

private:
    enum class Mode { Hidden, Keys, Pointer };

    EntityHandle focus_;
    Mode mode_ = Mode::Hidden;
    bool fresh_ = false;  // the focus came to a new menu; no menu key has been pressed on it
    CanvasView view_{CanvasView::kReferenceWidth, CanvasView::kReferenceHeight};
};

/// The buttons the focus may rest on among `elements`, in draw order.
std::vector<const UiElement*> focusCandidates(const std::vector<UiElement>& elements);

/// The candidate nearest `from` in direction (dx, dy) (one of the four unit steps,
/// y down), or nullptr when none lies that way. Buttons in line with `from` win over
/// nearer ones off to the side.
const UiElement* nearestInDirection(const std::vector<const UiElement*>& candidates,
                                    const UiElement& from, Vec2 direction);

}  // namespace engine
