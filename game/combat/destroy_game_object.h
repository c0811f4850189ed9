#pragma once

#include "engine/reflect.h"

/// Gives short-lived objects (hit effects) a life of 0.2 game seconds from their first run.
class DestroyGameObject final : public engine::Component {
    SB_COMPONENT(DestroyGameObject)
public:
    static constexpr float kLifetime = 0.2f;
    void onStart() override;
};
