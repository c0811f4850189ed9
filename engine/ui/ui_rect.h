#pragma once

#include "engine/reflect.h"
#include "engine/ui/canvas_view.h"

namespace engine {

/// Places a UI element on the canvas, relative to its parent element (the nearest
/// ancestor with a UiRect) or, for a top element, to the whole screen in canvas units.
/// Fractions run from the top-left (0, 0) to the bottom-right (1, 1) of the parent.
/// With anchorMin == anchorMax the element has `size`; otherwise it spans the anchors
/// plus `size` (a full-screen panel: anchors (0,0)-(1,1), size (0,0)). `position` moves
/// the element's pivot away from its anchor point, in canvas units, y down.
class UiRect final : public Component {
    SB_COMPONENT(UiRect)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    /// Canvas units, y down.
    Vec2 position;
    /// Canvas units; added to the anchor span when the anchors differ.
    Vec2 size{100.0f, 100.0f};
    /// Fractions of the element's own size, (0, 0) its top-left corner.
    Vec2 pivot{0.5f, 0.5f};

    /// This element's rectangle inside a parent rectangle.
    Rect layout(const Rect& parent) const;
};

}  // namespace engine
