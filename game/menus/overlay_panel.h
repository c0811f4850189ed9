#pragma once

#include "engine/reflect.h"

namespace engine {
class Entity;
class World;
}  // namespace engine

/// Marks a panel that lies over a menu or play (Options, Controls, Credits) and owns the
/// back key while it shows: the back key closes the topmost such panel and nothing
/// below it, neither another panel nor the pause menu nor the main menu's way home. It
/// sits on the entity the panel switches on and off.
class OverlayPanel final : public engine::Component {
    SB_COMPONENT(OverlayPanel)
public:
    /// The shown panel drawn on top (the last made), or nullptr when none shows.
    static const engine::Entity* topmost(const engine::World& world);
    static bool anyShown(const engine::World& world) { return topmost(world) != nullptr; }
    /// True when the back key went down this frame and `panel` is the topmost: the press
    /// is spent then, so nothing updated later in the frame goes back as well.
    static bool takeBack(engine::World& world, const engine::Entity* panel);
};
