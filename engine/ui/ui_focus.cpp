#include "engine/ui/ui_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input.h"
#include "engine/ui/button.h"
#include "engine/world.h"

namespace engine {

namespace {

Vec2 centre(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// An entity counts as within itself; a null `e`, as from a hit test that found nothing, gives
// false.
bool isWithin(const Entity* e, const Entity* ancestor) {
    for (; e; e = e->parent())
        if (e == ancestor) return true;
    return false;
}

// A finger on the button's centre would land on it (or on a part of it).
bool reachable(const std::vector<UiElement>& elements, const UiElement& element) {
    // The topmost element may be a child of the button, such as an icon that takes pointers, so
    // its parents are walked. A panel from another subtree lying over the centre fails the test.
    return isWithin(hitTest(elements, centre(element.rect)).entity, element.entity);
}

// Null when the focused button has gone or is no longer a candidate; step then treats the focus as
// lost.
const UiElement* findElement(const std::vector<const UiElement*>& candidates, const Entity* e) {
    for (const UiElement* c : candidates)
        if (c->entity == e) return c;
    return nullptr;
}

// The gap between two spans on one axis; 0 when they overlap.
float gap(float a0, float a1, float b0, float b1) { return std::max({0.0f, b0 - a1, a0 - b1}); }

// The button marked for it, else the first in reading order (top row, then left).
const UiElement* defaultFocus(const std::vector<const UiElement*>& candidates) {
    for (const UiElement* c : candidates)
        if (c->entity->get<Button>()->defaultFocus) return c;
    // The result is dereferenced, so candidates must not be empty; step returns earlier when they
    // are. Rows are told apart by exact y: a button at y 100 comes before one at 101, whatever
    // their x.
    return *std::min_element(candidates.begin(), candidates.end(), [](auto* a, auto* b) {
        return a->rect.y != b->rect.y ? a->rect.y < b->rect.y : a->rect.x < b->rect.x;
    });
}

struct Direction {
    const char* button;
    Vec2 step;
};
constexpr Direction kDirections[] = {
    {kUpButton, {0, -1}}, {kDownButton, {0, 1}}, {kLeftButton, {-1, 0}}, {kRightButton, {1, 0}}};

bool anyMenuKey(const Input& input) {
    for (const auto& d : kDirections)
        if (input.buttonDown(d.button)) return true;
    return input.buttonDown(kSubmitButton) || input.buttonDown(kBackButton) ||
           input.buttonDown(kCancelButton);
}

// Does not ask for `navigable`, so a button the focus can never rest on still answers its
// shortcut.
void runShortcuts(const std::vector<UiElement>& elements, const Input& input) {
    for (const auto& element : elements) {
        auto* button = element.entity->get<Button>();
        if (button && !button->shortcut.empty() && input.buttonDown(button->shortcut) &&
            button->clickable() && reachable(elements, element))
            button->queueClick();
    }
}

}  // namespace

// The result points into `elements`, which must outlive it and stay unchanged.
std::vector<const UiElement*> focusCandidates(const std::vector<UiElement>& elements) {
    std::vector<const UiElement*> out;
    for (const auto& element : elements) {
        const auto* button = element.entity->get<Button>();
        if (button && button->navigable && button->clickable() && reachable(elements, element))
            out.push_back(&element);
    }
    return out;
}

const UiElement* nearestInDirection(const std::vector<const UiElement*>& candidates,
                                    const UiElement& from, Vec2 direction) {
    const Vec2 c = centre(from.rect);
    const bool horizontal = direction.x != 0.0f;
    const UiElement* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const UiElement* candidate : candidates) {
        if (candidate->entity == from.entity) continue;
        const Rect& r = candidate->rect;
        const Vec2 p = centre(r);
        const float along = (p.x - c.x) * direction.x + (p.y - c.y) * direction.y;
        // Drops candidates behind `from` or level with it, such as the others in its column when
        // moving right.
        if (along < 1.0f) continue;
        // Off to the side counts more than distance, so a row or column is followed.
        const float side = horizontal ? gap(from.rect.y, from.rect.y + from.rect.h, r.y, r.y + r.h)
                                      : gap(from.rect.x, from.rect.x + from.rect.w, r.x, r.x + r.w);
        const float offset = horizontal ? std::fabs(p.y - c.y) : std::fabs(p.x - c.x);
        // Moving right from a 100x40 button at (0, 0): one at (300, 0) scores 300 + 0 + 0 = 300,
        // while a closer one at (110, 100) scores 110 + 4 * 60 + 0.5 * 100 = 400 and loses.
        const float score = along + 4.0f * side + 0.5f * offset;
        // Strictly less, so on a tie the candidate earlier in draw order stays.
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

void UiFocus::step(World& world) {
    Input& input = world.input();
    const std::vector<UiElement> elements = collectUi(world, view_, false);
    runShortcuts(elements, input);
    const std::vector<const UiElement*> candidates = focusCandidates(elements);
    const UiElement* current = findElement(candidates, focus_.get());
    const bool shown = current && mode_ != Mode::Hidden;
    // Keys pressed in play count too: the menu they open shows its focus at once.
    if (anyMenuKey(input)) mode_ = Mode::Keys;
    if (candidates.empty()) return;
    if (input.buttonDown(kCancelButton)) input.alsoDown(kBackButton);
    if (mode_ != Mode::Keys) return;
    if (!current) {
        current = defaultFocus(candidates);
        focus_ = current->entity->handle();
        // A menu that came up during play: the jump key may still be at work for play.
        fresh_ = true;
    }
    if (!shown) return;  // the first key only shows where the focus is
    const bool playPress = input.buttonDown(kJumpButton);
    if (fresh_ && playPress && input.buttonDown(kSubmitButton)) {
        // The jump key (space, a pad's A) also presses menus: its first press after the
        // menu came up may be a jump meant for play, so it only confirms the focus.
        fresh_ = false;
        input.takeDown(kJumpButton);
        return;
    }
    if (anyMenuKey(input)) fresh_ = false;

    for (const auto& d : kDirections) {
        if (!input.buttonDown(d.button)) continue;
        if (const UiElement* next = nearestInDirection(candidates, *current, d.step)) {
            current = next;
            focus_ = next->entity->handle();
        }
    }
    if (input.buttonDown(kSubmitButton)) {
        current->entity->get<Button>()->queueClick();
        input.takeDown(kJumpButton);  // space pressed the button; it is not also a jump
    }
}

// Leaving a button hides the highlight only if the mouse brought it up; in Keys mode a mouse
// resting on nothing changes nothing. The focus itself is kept, so the next key shows it there
// again.
void UiFocus::hover(Entity* button) {
    if (button) {
        focus_ = button->handle();
        mode_ = Mode::Pointer;
    } else if (mode_ == Mode::Pointer) {
        mode_ = Mode::Hidden;
    }
}

void UiFocus::hide() { mode_ = Mode::Hidden; }

// Tests the focus against the elements passed in, since it may have been covered or disabled after
// step ran.
const Entity* UiFocus::highlighted(const std::vector<UiElement>& elements) const {
    const Entity* focused = focus_.get();
    if (!focused || mode_ == Mode::Hidden) return nullptr;
    for (const UiElement* c : focusCandidates(elements))
        if (c->entity == focused) return focused;
    return nullptr;
}

}  // namespace engine
