#pragma once

#include <string>

#include "engine/handle.h"
#include "engine/reflect.h"

namespace engine {
class Camera2D;
class Image;
}  // namespace engine

/// A fall through a pit, as the player sees it: once the camera's hero drops below the
/// map's bottom, where no ground is left to land on, the camera stops there, the "fall"
/// sound plays and the screen darkens until the reload at the fall boundary.
class PitFallFade final : public engine::Component {
    SB_COMPONENT(PitFallFade)
public:
    void onStart() override;
    void onUpdate() override;

    bool falling() const { return falling_; }
    /// How dark the screen is now, 0 to 1.
    float darkness() const { return darkness_; }

private:
    engine::Handle<engine::Camera2D> camera;
    /// A full-screen image over the world; only its alpha changes.
    engine::Handle<engine::Image> fade;
    /// The height at which the screen is fully dark: the hero's fall boundary.
    float darkAt = -50.0f;

    float floor_ = 0.0f;
    bool hasFloor_ = false;
    // The hero the camera followed, kept once the camera lets go of it.
    engine::EntityHandle hero_;
    float heroY_ = 0.0f;
    bool falling_ = false;
    float darkness_ = 0.0f;
};
