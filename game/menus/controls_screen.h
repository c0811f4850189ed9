#pragma once

#include "engine/reflect.h"

namespace engine {
class Entity;
}

/// The Controls screen: every action of play and what to press for it on the input in
/// use, with the keys and pad buttons as they are bound now (labels "<Action>Control").
/// It opens from the Options panel, and by itself the first time a level starts for a
/// player at a screen (stored under "ControlsShown", so once): then it holds the level
/// until the player closes it. The back key closes it. Its root carries the component;
/// the screen is the child "Box".
class ControlsScreen final : public engine::Component {
    SB_COMPONENT(ControlsScreen)
public:
    static constexpr const char* kShownKey = "ControlsShown";

    void onStart() override;
    void onUpdate() override;

    void Open();
    void Close();
    bool isOpen() const;

private:
    void refresh();

    bool holdsLevel_ = false;
};
