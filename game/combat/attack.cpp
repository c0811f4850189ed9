#include "game/combat/attack.h"

std::int32_t Attack::health4player = 80;
std::int32_t Attack::SkinSelect = 0;

SB_REGISTER(Attack)
void Attack::describe(engine::Reflect<Attack>& r) {
    r.staticField("health4player", &Attack::health4player)
        .staticField("SkinSelect", &Attack::SkinSelect);
}
