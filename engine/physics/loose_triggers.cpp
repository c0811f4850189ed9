#include "engine/physics/loose_triggers.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/physics/trigger_contacts.h"

namespace engine {

namespace {
b2AABB childBox(const b2Fixture& f, int32 child) {
    b2AABB box;
    f.GetShape()->ComputeAABB(&box, f.GetBody()->GetTransform(), child);
    return box;
}

// Room given around a trigger's box in the tree: a walker goes back into the tree once
// per two units it walks rather than every few frames, which cost a crowd a quarter of
// its frame (one unit still cost a crowd of 2,000 a seventh). Look-ups find a few more
// candidates; the exact test decides, upright boxes mostly from their boxes alone.
constexpr float kRoomToMove = 2.0f;

b2AABB withRoom(const b2AABB& box) {
    b2AABB fat = box;
    fat.lowerBound -= b2Vec2(kRoomToMove, kRoomToMove);
    fat.upperBound += b2Vec2(kRoomToMove, kRoomToMove);
    return fat;
}

// Box2D tests a pair with its shapes in the order its contact kinds are registered in:
// chains and edges before polygons, polygons before circles.
int testRank(b2Shape::Type type) {
    switch (type) {
        case b2Shape::e_circle:
            return 0;
        case b2Shape::e_polygon:
            return 1;
        default:
            return 2;
    }
}

// The box a polygon covers when it is an upright rectangle on an unturned body; false for
// any other shape or pose.
bool uprightBox(const b2Shape& shape, const b2Transform& xf, b2AABB& box) {
    if (shape.GetType() != b2Shape::e_polygon || xf.q.s != 0.0f || xf.q.c != 1.0f) return false;
    const auto& polygon = static_cast<const b2PolygonShape&>(shape);
    if (polygon.m_count != 4) return false;
    const b2Vec2* v = polygon.m_vertices;
    for (int32 i = 0; i < 4; ++i) {
        const b2Vec2& next = v[(i + 1) % 4];
        if (v[i].x != next.x && v[i].y != next.y) return false;
    }
    box.lowerBound = box.upperBound = v[0] + xf.p;
    for (int32 i = 1; i < 4; ++i) {
        box.lowerBound = b2Min(box.lowerBound, v[i] + xf.p);
        box.upperBound = b2Max(box.upperBound, v[i] + xf.p);
    }
    return true;
}

// Two upright rectangles: Box2D's test finds the distance between them, less both skins
// (b2_polygonRadius each), and calls them touching below a hair. Pairs far from that
// border are decided from the boxes alone (a crowd on the hero is thousands a step);
// those near it are left to Box2D.
enum class Verdict { Touching, Apart, Unsure };
Verdict uprightBoxes(const b2AABB& a, const b2AABB& b) {
    constexpr float kSkins = 2.0f * b2_polygonRadius, kMargin = 1e-3f;
    const float gx =
        std::max({a.lowerBound.x - b.upperBound.x, b.lowerBound.x - a.upperBound.x, 0.0f});
    const float gy =
        std::max({a.lowerBound.y - b.upperBound.y, b.lowerBound.y - a.upperBound.y, 0.0f});
    const float gap = std::sqrt(gx * gx + gy * gy);
    if (gap < kSkins - kMargin) return Verdict::Touching;
    if (gap > kSkins + kMargin) return Verdict::Apart;
    return Verdict::Unsure;
}

bool touches(const b2Fixture& loose, int32 looseChild, const b2Fixture& other, int32 otherChild) {
    const b2Shape& a = *loose.GetShape();
    const b2Shape& b = *other.GetShape();
    const b2Transform& xa = loose.GetBody()->GetTransform();
    const b2Transform& xb = other.GetBody()->GetTransform();
    b2AABB boxA, boxB;
    if (uprightBox(a, xa, boxA) && uprightBox(b, xb, boxB)) {
        const Verdict verdict = uprightBoxes(boxA, boxB);
        if (verdict != Verdict::Unsure) return verdict == Verdict::Touching;
    }
    if (testRank(a.GetType()) > testRank(b.GetType()))
        return b2TestOverlap(&a, looseChild, &b, otherChild, xa, xb);
    return b2TestOverlap(&b, otherChild, &a, looseChild, xb, xa);
}
}  // namespace

LooseFixture& LooseTriggers::add(b2Fixture& fixture) {
    LooseFixture& entry = proxies_[&fixture];
    entry.children.resize(static_cast<std::size_t>(fixture.GetShape()->GetChildCount()));
    for (int32 i = 0; i < static_cast<int32>(entry.children.size()); ++i) {
        LooseFixture::Child& c = entry.children[static_cast<std::size_t>(i)];
        const b2AABB box = childBox(fixture, i);
        const b2AABB fat = withRoom(box);
        c = {&fixture, i, tree_.CreateProxy(fat, &c), box.GetCenter(), fat};
    }
    return entry;
}

void LooseTriggers::move(LooseFixture& fixture) {
    for (LooseFixture::Child& c : fixture.children) {
        const b2AABB box = childBox(*c.fixture, c.index);
        const b2Vec2 moved = box.GetCenter() - c.centre;
        c.centre = box.GetCenter();
        if (c.fat.Contains(box)) continue;
        // This move stretches the tree's box ahead, as Box2D does for moving bodies.
        c.fat = withRoom(box);
        tree_.MoveProxy(c.proxy, c.fat, moved);
    }
}

void LooseTriggers::remove(const b2Fixture& fixture, TriggerContacts& contacts) {
    const auto it = proxies_.find(&fixture);
    if (it != proxies_.end()) {
        for (const LooseFixture::Child& c : it->second.children) tree_.DestroyProxy(c.proxy);
        proxies_.erase(it);
        endPairs([](const Pair& p, const b2Fixture& f) { return p.loose == &f; }, fixture,
                 contacts);
    } else {
        endPairs([](const Pair& p, const b2Fixture& f) { return p.other == &f; }, fixture,
                 contacts);
    }
}

void LooseTriggers::endPairsOf(const b2Body& body, TriggerContacts& contacts) {
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        endPairs([](const Pair& p, const b2Fixture& other) { return p.other == &other; }, *f,
                 contacts);
}

void LooseTriggers::endPairs(bool (*matches)(const Pair&, const b2Fixture&),
                             const b2Fixture& fixture, TriggerContacts& contacts) {
    for (const Pair& p : touching_)
        if (matches(p, fixture)) contacts.notePair(*p.loose, *p.other, false);
    std::erase_if(touching_, [&](const Pair& p) { return matches(p, fixture); });
}

void LooseTriggers::update(const b2World& world, TriggerContacts& contacts) {
    found_.clear();
    if (!proxies_.empty()) {
        for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
            if (b->GetType() != b2_dynamicBody || !b->IsEnabled()) continue;
            for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                    struct Lookup {
                        const b2DynamicTree& tree;
                        const b2Fixture& other;
                        int32 otherChild;
                        std::vector<Pair>& found;
                        bool QueryCallback(int32 id) {
                            const auto& c =
                                *static_cast<const LooseFixture::Child*>(tree.GetUserData(id));
                            if (touches(*c.fixture, c.index, other, otherChild))
                                found.push_back({c.fixture, c.index, &other, otherChild});
                            return true;
                        }
                    } lookup{tree_, *f, i, found_};
                    // The broad phase's box of the child (over its last move, so covering
                    // where it is) saves working one out; the exact test decides.
                    tree_.Query(&lookup, f->GetAABB(i));
                }
            }
        }
        std::sort(found_.begin(), found_.end());
    }
    if (found_ == touching_) return;  // the usual step: nothing began or ended
    // Begun pairs first: a collider pair touching by another child goes on touching.
    std::vector<Pair> begun, ended;
    std::set_difference(found_.begin(), found_.end(), touching_.begin(), touching_.end(),
                        std::back_inserter(begun));
    std::set_difference(touching_.begin(), touching_.end(), found_.begin(), found_.end(),
                        std::back_inserter(ended));
    for (const Pair& p : begun) contacts.notePair(*p.loose, *p.other, true);
    for (const Pair& p : ended) contacts.notePair(*p.loose, *p.other, false);
    touching_.swap(found_);
}

}  // namespace engine
