/*
 * Flattens the canvas trees into one list in draw order and finds which element a point lands on.
 * collectUi walks down from the root canvases, laying out each rect inside its parent's; hitTest
 * reads that list backwards and asks uiTarget whether and where an element takes pointers.
 */
#include "engine/ui/ui_tree.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/ui_rect.h"
#include "engine/world.h"

namespace engine {

namespace {
void collect(Entity& e, const Rect& parent, bool overlayHidden, std::vector<UiElement>& out) {
    if (!e.activeSelf() || e.markedForRemoval()) return;
    if (overlayHidden && e.get<TouchOverlay>()) return;
    // An entity without a UiRect adds no element but hands its parent's rect on to its children.
    Rect rect = parent;
    if (const auto* ui = e.get<UiRect>()) {
        rect = ui->layout(parent);
        out.push_back({&e, rect});
    }
    for (Entity* child : e.children()) collect(*child, rect, overlayHidden, out);
}

bool insideCanvas(const Entity& e) {
    for (const Entity* up = e.parent(); up; up = up->parent())
        if (up->get<Canvas>()) return true;
    return false;
}
}  // namespace

std::vector<UiElement> collectUi(World& world, const CanvasView& view, bool overlayHidden) {
    std::vector<UiElement> out;
    for (const Canvas* canvas : world.canvases())
        if (!insideCanvas(canvas->entity()))
            collect(canvas->entity(), view.bounds(), overlayHidden, out);
    return out;
}

bool uiTarget(const UiElement& element, UiTarget& out) {
    const Entity& e = *element.entity;
    // The first match wins: a button that also has an Image is a Button with its padded area, not
    // a Blocker.
    if (const auto* b = e.get<Button>()) {
        out = {UiHit::Kind::Button, element.rect.grown(b->hitPadding)};
    } else if (const auto* pad = e.get<TouchAxisPad>()) {
        out = {UiHit::Kind::AxisPad, element.rect.grown(pad->hitPadding)};
    } else if (const auto* key = e.get<TouchButton>()) {
        out = {UiHit::Kind::TouchButton, element.rect.grown(key->hitPadding)};
    } else if (const auto* image = e.get<Image>(); image && image->raycastTarget) {
        out = {UiHit::Kind::Blocker, element.rect};
    } else {
        return false;
    }
    return true;
}

UiHit hitTest(const std::vector<UiElement>& elements, Vec2 point) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        UiTarget target;
        // Elements that take no pointers are passed over, so a point goes through them to what
        // lies below.
        if (uiTarget(*it, target) && target.hitArea.contains(point))
            return {it->entity, target.kind};
    }
    return {};
}

}  // namespace engine
