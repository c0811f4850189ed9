#pragma once

#include "engine/reflect.h"

namespace engine {

/// Makes its entity the root of a UI: the entity spans the whole screen in canvas units
/// (engine/ui/canvas_view.h) and its descendants with a UiRect are laid out and drawn
/// on it, over the world. Canvases draw in creation order, so a later one lies on top
/// and takes the pointers first. Each UI template (HUD, pause menu, end menu) is a root
/// entity with a Canvas.
class Canvas final : public Component {
    SB_COMPONENT(Canvas)
public:
    void onActivate() override;
    void onDeactivate() override;
};

}  // namespace engine
