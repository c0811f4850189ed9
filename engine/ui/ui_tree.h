#pragma once

#include <vector>

#include "engine/ui/canvas_view.h"

namespace engine {

class World;
class Entity;

/// A UI element (an entity with a UiRect) as laid out for one screen.
struct UiElement {
    Entity* entity = nullptr;
    Rect rect;  ///< canvas units
};

/// What a pointer landed on, and how it takes the pointer.
struct UiHit {
    enum class Kind { Button, AxisPad, TouchButton, Blocker };
    Entity* entity = nullptr;
    Kind kind = Kind::Blocker;
};

/// The visible UI elements in draw order: the subtrees of the Canvas entities in
/// creation order, each element followed by its children depth first, so later
/// elements lie on top. Inactive subtrees, entities marked for removal and, while
/// `overlayHidden`, TouchOverlay subtrees are left out. Valid until the world changes.
std::vector<UiElement> collectUi(World& world, const CanvasView& view, bool overlayHidden);

/// How an element takes pointers, if it does: Button, TouchAxisPad and TouchButton by
/// their hit area (the rect grown by their hitPadding), an Image that is a raycast
/// target by its rect.
struct UiTarget {
    UiHit::Kind kind;
    Rect hitArea;
};
bool uiTarget(const UiElement& element, UiTarget& out);

/// The topmost element whose hit area holds `point` (canvas units); only the topmost
/// takes it, so a touch never reaches what lies below. Empty entity: nothing hit.
UiHit hitTest(const std::vector<UiElement>& elements, Vec2 point);

}  // namespace engine
