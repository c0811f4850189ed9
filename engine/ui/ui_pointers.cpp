/*
 * Turns pointer events into button clicks, virtual button presses and axis values. A press records
 * a hold under the pointer's id, later events look that hold up, and refresh drops holds whose
 * element has gone. Axis values are worked out from the holds by feedAxes, so a path that changes
 * a pad's hold must end with it or the axis keeps its old value.
 */
#include "engine/ui/ui_pointers.h"

#include <algorithm>
#include <unordered_set>

#include "engine/ui/button.h"
#include "engine/ui/touch_controls.h"
#include "engine/world.h"

namespace engine {

namespace {
const UiElement* find(const std::vector<UiElement>& elements, const Entity* e) {
    for (const auto& element : elements)
        if (element.entity == e) return &element;
    return nullptr;
}

// Looks at this element's own area alone, whatever lies over it. False for a null entity, one not
// in the list and one that takes no pointers.
bool insideHitArea(const std::vector<UiElement>& elements, const Entity* e, Vec2 point) {
    const UiElement* element = find(elements, e);
    UiTarget target;
    return element && uiTarget(*element, target) && target.hitArea.contains(point);
}
}  // namespace

void UiPointers::down(World& world, const std::vector<UiElement>& elements, PointerId id,
                      Vec2 point) {
    // A second press with the same id replaces the old hold. If that hold was on a pad, the axis
    // must be let go even when the new press hits nothing, hence the feedAxes before the early
    // return.
    holds_.erase(id);
    const UiHit hit = hitTest(elements, point);
    if (!hit.entity) {
        feedAxes(world);
        return;
    }
    holds_[id] = Hold{hit.entity->handle(), hit.kind, true};
    switch (hit.kind) {
        case UiHit::Kind::Button: {
            auto* button = hit.entity->get<Button>();
            // This click is the only one for the press: up skips buttons that click on press.
            if (button->clickOnPress) button->queueClick();
            break;
        }
        case UiHit::Kind::TouchButton:
            world.input().pressButton(hit.entity->get<TouchButton>()->button);
            break;
        case UiHit::Kind::AxisPad:
        case UiHit::Kind::Blocker:
            break;
    }
    feedAxes(world);
}

void UiPointers::move(World& world, const std::vector<UiElement>& elements, PointerId id,
                      Vec2 point) {
    auto it = holds_.find(id);
    // A pointer that went down on nothing has no hold, so sliding onto a control does not activate
    // it.
    if (it == holds_.end()) return;
    Hold& hold = it->second;
    if (hold.kind == UiHit::Kind::AxisPad) {
        const UiHit hit = hitTest(elements, point);
        // The kind stays AxisPad while the target is empty, which is how a finger that slid off
        // can pick up a pad again.
        hold.target = hit.kind == UiHit::Kind::AxisPad ? hit.entity->handle() : EntityHandle();
        hold.inside = static_cast<bool>(hold.target);
        feedAxes(world);
    } else {
        hold.inside = insideHitArea(elements, hold.target.get(), point);
    }
}

void UiPointers::up(World& world, const std::vector<UiElement>& elements, PointerId id,
                    Vec2 point) {
    auto it = holds_.find(id);
    if (it == holds_.end()) return;
    // Copied, because the erase destroys the map entry.
    const Hold hold = it->second;
    holds_.erase(it);
    if (hold.kind == UiHit::Kind::Button) {
        Entity* e = hold.target.get();
        auto* button = e ? e->get<Button>() : nullptr;
        if (button && !button->clickOnPress && insideHitArea(elements, e, point))
            button->queueClick();
    }
    feedAxes(world);
}

void UiPointers::cancelAll(World& world) {
    holds_.clear();
    feedAxes(world);
}

void UiPointers::refresh(World& world, const std::vector<UiElement>& elements) {
    std::unordered_set<const Entity*> shown;
    for (const auto& element : elements) shown.insert(element.entity);
    std::erase_if(holds_, [&](const auto& entry) {
        const Hold& hold = entry.second;
        // A pad slid off keeps its pointer; anything else whose element went away lets go.
        if (hold.kind == UiHit::Kind::AxisPad && !hold.target) return false;
        // A handle to a removed entity gives null, which is not in the set, so that hold goes too.
        return !shown.contains(hold.target.get());
    });
    feedAxes(world);
}

bool UiPointers::pressed(const Entity& entity) const {
    return std::any_of(holds_.begin(), holds_.end(), [&](const auto& entry) {
        return entry.second.inside && entry.second.target.get() == &entity;
    });
}

void UiPointers::feedAxes(World& world) {
    std::map<std::string, float, std::less<>> sums;
    // Axes fed before start at zero, so one whose last pad was let go is written as 0 instead of
    // keeping its value.
    for (const auto& name : axesFed_) sums[name] = 0.0f;
    for (const auto& [id, hold] : holds_) {
        if (hold.kind != UiHit::Kind::AxisPad || !hold.inside) continue;
        Entity* e = hold.target.get();
        if (!e) continue;
        const auto* pad = e->get<TouchAxisPad>();
        sums[pad->axis] += pad->value;
    }
    for (const auto& [name, sum] : sums) {
        // Pads of -1 and +1 held together give 0; two of +1 add up to 2 and are clamped to 1.
        world.input().setAxis(Input::Source::Touch, name, std::clamp(sum, -1.0f, 1.0f));
        axesFed_.insert(name);
    }
}

}  // namespace engine
