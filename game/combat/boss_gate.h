#pragma once

#include <string>

#include "engine/reflect.h"

/// A gate across a boss arena's way out: it stands, solid, until the enemy named `boss`
/// is gone, then removes itself. A gate whose boss is not in the level opens at once
/// (and says so), so a misnamed boss never locks a level.
class BossGate final : public engine::Component {
    SB_COMPONENT(BossGate)
public:
    /// The name of the enemy that holds the gate shut ("WitherBoss").
    std::string boss;

    void onStart() override;
    void onUpdate() override;

private:
    engine::EntityHandle bossObject;
};
