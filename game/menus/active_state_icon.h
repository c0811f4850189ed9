#pragma once

#include "engine/reflect.h"

/// Shows which of two looks fits an object's state, every frame: `onLook` while `target`
/// is active, `offLook` while it is not (the music switch's note and struck-out note).
class ActiveStateIcon final : public engine::Component {
    SB_COMPONENT(ActiveStateIcon)
public:
    void onUpdate() override;

private:
    engine::EntityHandle target, onLook, offLook;
};
