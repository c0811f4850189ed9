#pragma once

#include <string>

#include "engine/reflect.h"

namespace engine {

/// Fills its UiRect with a colour, or with a frame of a sprite sheet tinted by that
/// colour. A frame with a border (docs/art.md) is drawn nine-sliced: its corners keep
/// their size (one canvas unit per art pixel), its edges stretch along the rect and its
/// middle fills the rest, so one panel frame serves every panel size. A panel is an
/// Image with child elements. An Image that is a raycast target takes the touches and
/// clicks that land on it, so they never reach what lies below.
class Image final : public Component {
    SB_COMPONENT(Image)
public:
    /// Sheet under content/ ("art/ui/panel.png") or a named frame of one
    /// ("art/ui/icons.png#heart"), which wins over `frame`; empty: a plain colour fill.
    std::string sprite;
    /// Frame index in the sheet, 0-based.
    std::int32_t frame = 0;
    /// "#RRGGBB" or "#AARRGGBB": fill colour, or tint of the sprite.
    std::string color = "#FFFFFF";
    bool raycastTarget = true;
    /// Keep the frame's proportions: the largest such rectangle centred in the rect
    /// (icons on wide buttons). Nine-sliced frames always fill the rect.
    bool preserveAspect = false;
};

}  // namespace engine
