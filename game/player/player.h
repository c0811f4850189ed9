#pragma once

#include <cstdint>
#include <memory>

#include "engine/reflect.h"

/// Watches the hero's position every frame: at or below the fall boundary the level
/// reloads; at or beyond the end line the level is won.
class Player final : public engine::Component {
    SB_COMPONENT(Player)
public:
    /// Per-hero statistics; nothing reads it (play uses the shared health).
    struct PlayerStats {
        std::int32_t Health = 100;
    };
    /// The end line, the same x for every level.
    static constexpr float kEndLine = 85.0f;

    std::shared_ptr<PlayerStats> playerStats = std::make_shared<PlayerStats>();

    void onUpdate() override;
    /// Shows the end-of-level menu and records the win; runs every frame past the line.
    void END();

private:
    std::int32_t count = 0;
    engine::EntityHandle gameOverUI;
    std::int32_t fallBoundary = -50;
};
