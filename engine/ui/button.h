#pragma once

#include <string>

#include "engine/event_list.h"
#include "engine/reflect.h"

namespace engine {

/// A UI button (data side): interactable flag and the bindings run on click. A click
/// on a button whose entity is inactive, or that is not interactable, does nothing.
class Button final : public Component {
    SB_COMPONENT(Button)
public:
    bool interactable = true;
    EventList onClick;

    /// A click now (console `press`); false when ignored.
    bool click();
    /// A click from the platform: queued for the frame's click step.
    void queueClick();
    bool clickable() const;
};

/// A UI text label (data side).
class Text final : public Component {
    SB_COMPONENT(Text)
public:
    std::string text;
};

}  // namespace engine
