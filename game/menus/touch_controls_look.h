#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/reflect.h"

namespace engine {
class Image;
class UiRect;
}  // namespace engine

/// Sizes and fades the on-screen controls below its entity by the player's TouchSize and
/// TouchOpacity: each control grows or shrinks about its screen corner, keeping the
/// spaces between them in proportion, and every image's alpha is scaled. The medium
/// size and the solid look are the controls as the template draws them.
class TouchControlsLook final : public engine::Component {
    SB_COMPONENT(TouchControlsLook)
public:
    static constexpr float kSizes[] = {0.8f, 1.0f, 1.25f};
    static constexpr float kOpacities[] = {0.4f, 0.7f, 1.0f};

    void onCreate() override;
    void onUpdate() override;

private:
    void apply();

    struct Control {
        engine::UiRect* rect;
        engine::Vec2 position, size;
    };
    struct Look {
        engine::Image* image;
        std::string color;
    };
    std::vector<Control> controls_;
    std::vector<Look> looks_;
    int seenRevision_ = -1;
};
