#include "game/player/player_movement.h"

std::int32_t PlayerMovement::BowUse = 9;
float PlayerMovement::runSpeed = 100.0f;

SB_REGISTER(PlayerMovement)
void PlayerMovement::describe(engine::Reflect<PlayerMovement>& r) {
    r.staticField("BowUse", &PlayerMovement::BowUse)
        .staticField("runSpeed", &PlayerMovement::runSpeed);
}
