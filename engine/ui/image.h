#pragma once

#include <string>

#include "engine/reflect.h"

namespace engine {

/// Fills its UiRect with a colour, or with a frame of a sprite sheet tinted by that
/// colour. A panel is an Image with child elements. An Image that is a raycast target
/// takes the touches and clicks that land on it, so they never reach what lies below.
class Image final : public Component {
    SB_COMPONENT(Image)
public:
    /// PNG under content/ ("art/ui/button.png"); empty: a plain colour fill.
    std::string sprite;
    /// Frame of the sprite sheet, 0-based.
    std::int32_t frame = 0;
    /// "#RRGGBB" or "#AARRGGBB": fill colour, or tint of the sprite.
    std::string color = "#FFFFFF";
    bool raycastTarget = true;
};

}  // namespace engine
