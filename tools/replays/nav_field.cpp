#include "replays/nav_field.h"

#include <cmath>
#include <queue>

#include "engine/entity.h"
#include "engine/physics/box_collider2d.h"
#include "engine/world.h"

namespace replays {

namespace {
constexpr int kHazardLayer = 11;
/// Headroom a jump gives above the ground, in cells, with some to spare: the field must
/// never call a reachable cell unreachable, the search finds out what is not.
constexpr int kClimb = 3;
/// Above the highest ground, the cells a jump still reaches.
constexpr int kSky = kClimb + 1;
constexpr float kHazardCost = 20.0f;
constexpr int kNoGround = 1000;
}  // namespace

NavField::NavField(const engine::World& world, const Terrain& terrain, float endLine) {
    const Terrain::Bounds b = terrain.bounds();
    // One row below the lowest ground: a pit's way out of the level, never a way on.
    minX_ = b.minX - 1;
    minY_ = b.minY - 1;
    width_ = b.maxX - b.minX + 3;
    height_ = b.maxY - b.minY + 2 + kSky;
    const std::size_t cells = static_cast<std::size_t>(width_) * height_;
    solid_.assign(cells, false);
    hazard_.assign(cells, false);
    drop_.assign(cells, kNoGround);
    distance_.assign(cells, kUnreachable);
    for (int y = minY_; y < minY_ + height_; ++y)
        for (int x = minX_; x < minX_ + width_; ++x) solid_[index(x, y)] = terrain.solid(x, y);

    for (const auto& e : world.entities()) {
        if (e->parent() || e->layer() != kHazardLayer) continue;
        const auto* box = e->get<engine::BoxCollider2D>();
        if (!box) continue;
        const engine::Vec3 at = e->position();
        const float left = at.x + box->offset().x - box->size().x / 2;
        const float bottom = at.y + box->offset().y - box->size().y / 2;
        // The hero's feet cell sits on top of what it touches, so a hazard marks the
        // cell above it too.
        for (int y = static_cast<int>(std::floor(bottom));
             y <= static_cast<int>(std::floor(bottom + box->size().y)) + 1; ++y)
            for (int x = static_cast<int>(std::floor(left));
                 x <= static_cast<int>(std::floor(left + box->size().x)); ++x)
                if (inside(x, y)) hazard_[index(x, y)] = true;
    }

    for (int x = minX_; x < minX_ + width_; ++x) {
        int free = kNoGround;
        for (int y = minY_; y < minY_ + height_; ++y) {
            if (solid_[index(x, y)]) {
                free = 0;
                continue;
            }
            if (free != kNoGround) ++free;
            drop_[index(x, y)] = free == kNoGround ? kNoGround : free - 1;
        }
    }

    // Backwards from the end line: a cell's distance is the cost of the cheapest way on.
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const auto free = [&](int x, int y) {
        return inside(x, y) && y > minY_ && !solid_[index(x, y)];
    };
    for (int y = minY_; y < minY_ + height_; ++y)
        for (int x = std::max(minX_, static_cast<int>(std::ceil(endLine))); x < minX_ + width_; ++x)
            if (free(x, y)) {
                distance_[index(x, y)] = 0.0f;
                open.push({0.0f, index(x, y)});
            }
    while (!open.empty()) {
        const auto [d, at] = open.top();
        open.pop();
        if (d > distance_[at]) continue;
        const int bx = minX_ + at % width_, by = minY_ + at / width_;
        const float enter = 1.0f + (hazard_[at] ? kHazardCost : 0.0f);
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int ax = bx + dx, ay = by + dy;
            if (!free(ax, ay)) continue;
            // From (ax, ay) into (bx, by): rising needs ground within a jump below.
            if (by > ay && drop_[at] > kClimb) continue;
            const int from = index(ax, ay);
            if (d + enter < distance_[from]) {
                distance_[from] = d + enter;
                open.push({d + enter, from});
            }
        }
    }
}

float NavField::distance(float x, float y) const {
    int cx = static_cast<int>(std::floor(x));
    int cy = static_cast<int>(std::floor(y + 0.3f));
    cx = std::clamp(cx, minX_, minX_ + width_ - 1);
    if (cy < minY_) return kUnreachable;
    cy = std::min(cy, minY_ + height_ - 1);
    // Feet pressed into a tile read as standing on it.
    if (solid_[index(cx, cy)] && cy + 1 < minY_ + height_) ++cy;
    return distance_[index(cx, cy)];
}

int NavField::dropBelow(int x, int y) const {
    return inside(x, y) ? drop_[index(x, y)] : kNoGround;
}

}  // namespace replays
