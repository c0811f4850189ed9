#include "game/player/pit_fall_fade.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/sound.h"
#include "engine/render/camera2d.h"
#include "engine/ui/image.h"
#include "engine/world.h"

SB_REGISTER(PitFallFade)
void PitFallFade::describe(engine::Reflect<PitFallFade>& r) {
    r.field("camera", &PitFallFade::camera)
        .field("fade", &PitFallFade::fade)
        .field("darkAt", &PitFallFade::darkAt);
}

void PitFallFade::onStart() {
    if (!camera) return;
    // The level's bottom: the camera's bounds without the room it keeps below them.
    engine::Vec2 min, max;
    camera->bounds(min, max);
    hasFloor_ = max.y > min.y;
    floor_ = min.y + camera->floorMargin;
}

void PitFallFade::onUpdate() {
    if (!hasFloor_) return;
    if (!falling_) {
        const engine::Entity* hero = camera->target.get();
        if (!hero || hero->position().y >= floor_) return;
        falling_ = true;
        heroY_ = hero->position().y;
        hero_ = camera->target;
        camera->target.reset();
        engine::Sound::play("fall");
    }
    if (const engine::Entity* hero = hero_.get()) heroY_ = hero->position().y;
    // The fall speeds up, so darkness by the root of the depth grows about evenly in time.
    const float span = std::max(floor_ - darkAt, 1.0f);
    const float depth = std::clamp((floor_ - heroY_) / span, 0.0f, 1.0f);
    darkness_ = std::sqrt(depth);
    if (fade) {
        char color[10];
        std::snprintf(color, sizeof color, "#%02X000000",
                      static_cast<unsigned>(std::lround(darkness_ * 255)));
        fade->color = color;
    }
}
