/*
 * Feeds the controller a constant rightward run through the same hand-over from frame to fixed
 * step as PlayerMovement, leaving only the jump to the player.
 */
#include "game/player/speed_run_script.h"

#include "engine/anim/animator.h"
#include "engine/time.h"
#include "engine/world.h"
#include "game/player/character_controller_2d.h"

namespace {
// The fixed move value of a self-running stage.
constexpr float kAutoRunMove = 100.0f;
}  // namespace

SB_REGISTER(SpeedRunScript)
void SpeedRunScript::describe(engine::Reflect<SpeedRunScript>& r) {
    r.field("controller", &SpeedRunScript::controller)
        .field("animator", &SpeedRunScript::animator)
        .field("runSpeed", &SpeedRunScript::runSpeed);
}

void SpeedRunScript::onUpdate() {
    horizontalMove = kAutoRunMove;
    animator->setFloat("Speed", kAutoRunMove);
    // Latched with an if because a frame can pass without a fixed step; assigning the button state
    // directly would let the next frame erase the press.
    if (world().input().buttonDown(engine::kJumpButton)) jump = true;
}

void SpeedRunScript::onFixedUpdate() {
    controller->Move(horizontalMove * engine::Time::fixedDeltaTime(), false, jump);
    jump = false;
}
