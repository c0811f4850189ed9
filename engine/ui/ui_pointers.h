#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/ui/ui_tree.h"

namespace engine {

class World;

/// Routes pointers (each finger on its own, and the mouse) to UI elements. A pointer
/// belongs to the element it went down on, so a finger held on one control never
/// blocks another; only the topmost element under a pointer takes it.
/// - Button: pressed look while held inside its hit area; clicks (Button::queueClick)
///   on release inside it, or at once when the button clicks on press.
/// - TouchAxisPad: holds its axis while the pointer rests on it; sliding onto another
///   pad moves the hold there, sliding off lets go until the pointer comes back.
/// - TouchButton: presses its virtual button as the pointer goes down.
/// - A raycast-target Image: takes the pointer and does nothing.
/// Points are canvas units; `elements` is collectUi of the current screen.
class UiPointers {
public:
    using PointerId = std::int64_t;
    /// The mouse's pointer id (fingers use their SDL finger id).
    static constexpr PointerId kMouse = std::numeric_limits<PointerId>::min();

    void down(World& world, const std::vector<UiElement>& elements, PointerId id, Vec2 point);
    void move(World& world, const std::vector<UiElement>& elements, PointerId id, Vec2 point);
    void up(World& world, const std::vector<UiElement>& elements, PointerId id, Vec2 point);
    /// Lets go of everything without clicks (focus lost, app in the background).
    void cancelAll(World& world);
    /// Lets go of what is no longer among `elements` (deactivated, hidden, removed), without
    /// clicks. Call once per frame after the events.
    void refresh(World& world, const std::vector<UiElement>& elements);

    /// A pointer holds this element inside its hit area (the pressed look).
    bool pressed(const Entity& entity) const;
    /// Pointers currently down.
    std::size_t count() const { return holds_.size(); }

private:
    struct Hold {
        EntityHandle target;  ///< for a pad: the pad under the pointer now, or empty
        UiHit::Kind kind;
        bool inside = true;
    };
    void feedAxes(World& world);

    std::map<PointerId, Hold> holds_;
    std::set<std::string, std::less<>> axesFed_;
};

}  // namespace engine
