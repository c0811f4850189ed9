/*
 * Remembers each control's authored rectangle and each image's colour at creation, then rewrites
 * them when the settings revision moves. Every pass computes from the remembered values, so
 * repeated changes don't compound. Rectangles come from direct children only, images from any
 * depth below them.
 */
#include "game/menus/touch_controls_look.h"

#include <cmath>
#include <cstdio>

#include "engine/entity.h"
#include "engine/render/color.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/world.h"
#include "game/menus/player_settings.h"

namespace {
namespace ps = player_settings;

void collectLooks(engine::Entity& e, std::vector<engine::Image*>& out) {
    if (auto* image = e.get<engine::Image>()) out.push_back(image);
    for (engine::Entity* child : e.children()) collectLooks(*child, out);
}

// Alpha comes first in the text: an alpha of 128 at factor 0.4 gives 51, written as 33.
std::string withAlphaScaled(const std::string& text, float factor) {
    const auto color = engine::parseColor(text);
    if (!color) return text;  // the renderer reports it
    const int alpha = static_cast<int>(std::lround(color->a * factor));
    char out[10];
    std::snprintf(out, sizeof out, "#%02X%02X%02X%02X", alpha, color->r, color->g, color->b);
    return out;
}
}  // namespace

SB_REGISTER(TouchControlsLook)
void TouchControlsLook::describe(engine::Reflect<TouchControlsLook>&) {}

void TouchControlsLook::onCreate() {
    for (engine::Entity* child : entity().children())
        if (auto* rect = child->get<engine::UiRect>())
            controls_.push_back({rect, rect->position, rect->size});
    std::vector<engine::Image*> images;
    for (engine::Entity* child : entity().children()) collectLooks(*child, images);
    for (engine::Image* image : images) looks_.push_back({image, image->color});
    // Has to follow the filling of both lists: it records the revision, so onUpdate would not
    // repeat a pass made too early.
    apply();
}

void TouchControlsLook::onUpdate() {
    if (seenRevision_ != ps::revision()) apply();
}

void TouchControlsLook::apply() {
    seenRevision_ = ps::revision();
    const engine::Store& store = world().store();
    const float size = kSizes[ps::read(store, ps::kTouchSize)];
    const float opacity = kOpacities[ps::read(store, ps::kTouchOpacity)];
    // At 0.8 a control at x 100 with width 50 moves to 80 and becomes 40 wide.
    for (const Control& c : controls_) {
        c.rect->position = {c.position.x * size, c.position.y * size};
        c.rect->size = {c.size.x * size, c.size.y * size};
    }
    for (const Look& look : looks_) look.image->color = withAlphaScaled(look.color, opacity);
}
