#include "engine/physics/physics2d.h"

#include <algorithm>
#include <cassert>
#include <tuple>
#include <utility>

#include "engine/component.h"
#include "engine/entity.h"
#include "engine/physics/box2d_glue.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/loose_triggers.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/trigger_contacts.h"

namespace engine {

namespace {
// Box2D's recommended iteration counts; the game has few bodies, so more buys nothing.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

int depthOf(const Entity& e) {
    int depth = 0;
    for (const Entity* p = e.parent(); p; p = p->parent()) ++depth;
    return depth;
}

// Gathers the non-trigger colliders on a mask's layers that a circle touches, from the
// fixture children (a chain has one per edge) whose broad-phase boxes meet the circle's.
// Asking the broad phase itself, rather than the world's query that reports whole
// fixtures, leaves out the edges of a long ground chain far from the circle.
class BroadPhaseOverlaps final {
public:
    BroadPhaseOverlaps(const b2BroadPhase& broadPhase, const CircleQuery& query, LayerMask mask,
                       bool firstOnly, std::vector<Collider2D*>& out)
        : broadPhase_(broadPhase), query_(query), mask_(mask), firstOnly_(firstOnly), out_(out) {}

    /// Called by the broad phase for each child whose padded box meets the circle's; false
    /// stops.
    bool QueryCallback(int32 proxyId) {
        const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase_.GetUserData(proxyId));
        const b2Fixture* f = proxy->fixture;
        if (f->IsSensor()) return true;
        Collider2D* c = colliderOf(f);
        if (!mask_.contains(c->entity().layer())) return true;
        if (std::find(out_.begin(), out_.end(), c) != out_.end()) return true;
        // The broad phase's boxes are padded: most children it reports are far off.
        if (!query_.meetsChild(*f, proxy->childIndex)) return true;
        out_.push_back(c);
        return !firstOnly_;
    }

private:
    const b2BroadPhase& broadPhase_;
    const CircleQuery& query_;
    LayerMask mask_;
    bool firstOnly_;
    std::vector<Collider2D*>& out_;
};

bool callable(const Component& c) {
    const Entity& e = c.entity();
    return c.created() && !e.markedForRemoval() && !e.removed() && e.activeInHierarchy();
}
}  // namespace

Physics2D::Physics2D()
    : contacts_(std::make_unique<TriggerContacts>()),
      loose_(std::make_unique<LooseTriggers>()),
      box2d_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      looseBodies_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
    box2d_->SetContactListener(contacts_.get());
    // A sleeping body misses colliders that are switched on or moved next to it (a
    // sword's hit box beside an idle enemy), and the game has few bodies: none sleep.
    box2d_->SetAllowSleeping(false);
}

Physics2D::~Physics2D() {
    // Components remove their bodies before the World drops its physics; what is left
    // (nothing, normally) goes with the Box2D world, without listener calls.
    box2d_->SetContactListener(nullptr);
}

// --- The step ------------------------------------------------------------------------

void Physics2D::step(float dt) {
    assert(dt > 0.0f && "a physics step moves time forward");
    // 1. Writes made through reflection since the last step reach Box2D.
    syncChanges();
    // 2. Box2D moves the bodies; the listener notes trigger pairs as they begin and end.
    for (Rigidbody2D* b : bodies_) b->stepFrom_ = toVec2(b->body_->GetPosition());
    const std::size_t before = eventsNoted();
    loose_->update(*box2d_, *contacts_);  // where Box2D's own contact update sees the bodies
    box2d_->Step(dt, kVelocityIterations, kPositionIterations);
    orderSimultaneous(before);
    // 3. Entities follow their bodies.
    takePoses();
}

void Physics2D::syncWrittenFields() {
    if (std::exchange(bodiesChanged_, false))
        for (Rigidbody2D* b : bodies_) b->sync();
    if (!std::exchange(collidersChanged_, false)) return;
    // A sync can join or leave colliders (and so change the list): walk a copy.
    const std::vector<Collider2D*> colliders = colliders_;
    for (Collider2D* c : colliders)
        if (std::find(colliders_.begin(), colliders_.end(), c) != colliders_.end() &&
            c->needsSync())
            c->sync();
}

void Physics2D::takePoses() {
    if (!bodiesSorted_) {
        // Parents first: a child body's local position is worked out from its parent's
        // new place.
        std::stable_sort(bodies_.begin(), bodies_.end(), [](Rigidbody2D* a, Rigidbody2D* b) {
            return depthOf(a->entity()) < depthOf(b->entity());
        });
        bodiesSorted_ = true;
    }
    for (Rigidbody2D* b : bodies_) b->takePoseFromBody();
}

Physics2D::DrawnPoses::DrawnPoses(Physics2D& physics, float stepFraction) : physics_(physics) {
    // Targets first: a child body's place is its own, whatever its parent's shift.
    std::vector<std::pair<Entity*, Vec3>> targets;
    for (Rigidbody2D* b : physics.bodies_) {
        const Vec2 d = b->drawnOffset(stepFraction);
        if (d.x == 0.0f && d.y == 0.0f) continue;
        Entity& e = b->entity();
        const Vec3 p = e.position();
        targets.emplace_back(&e, Vec3{p.x + d.x, p.y + d.y, p.z});
    }
    // Parents first (the bodies are kept so), each restored exactly afterwards.
    for (auto& [e, at] : targets) {
        saved_.emplace_back(e, e->localPosition());
        e->setPositionQuietly(at);
    }
    physics_.posesDrawn_ = true;
}

Physics2D::DrawnPoses::~DrawnPoses() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
        it->first->setLocalPositionQuietly(it->second);
    physics_.posesDrawn_ = false;
}

Vec2 Physics2D::drawnShift(const Entity& e, float stepFraction) const {
    if (posesDrawn_) return {};
    const Rigidbody2D* body = ownerOf(e);
    return body ? body->drawnOffset(stepFraction) : Vec2{};
}

// --- Triggers --------------------------------------------------------------------------

void Physics2D::dispatchTriggers() {
    // Calls may end more overlaps (disable, deactivate): those join the queue and are
    // dispatched before this returns.
    while (!contacts_->events().empty()) {
        const std::vector<TriggerEvent> events = std::move(contacts_->events());
        contacts_->events().clear();
        for (const TriggerEvent& ev : events) {
            // Either side may be gone after the first call; a removed collider's pair
            // ends silently, since nothing is left to pass as "other".
            if (ev.aIsTrigger && ev.a && ev.b) sendTrigger(ev.a->entity(), *ev.b, ev.enter);
            if (ev.bIsTrigger && ev.a && ev.b) sendTrigger(ev.b->entity(), *ev.a, ev.enter);
        }
    }
}

std::size_t Physics2D::eventsNoted() const { return contacts_->events().size(); }

void Physics2D::orderSimultaneous(std::size_t since) {
    // Pairs that began or ended in one go have no order of their own: exits first, so
    // that leaving one place reads before entering the next, then by the colliders'
    // creation order.
    auto& events = contacts_->events();
    std::stable_sort(events.begin() + static_cast<std::ptrdiff_t>(since), events.end(),
                     [](const TriggerEvent& x, const TriggerEvent& y) {
                         return std::tie(x.enter, x.firstOrder, x.secondOrder) <
                                std::tie(y.enter, y.firstOrder, y.secondOrder);
                     });
}

void Physics2D::sendTriggerEnter(Entity& target, Collider2D& other) {
    sendTrigger(target, other, true);
}

void Physics2D::sendTrigger(Entity& target, Collider2D& other, bool enter) {
    const EntityHandle alive = target.handle();
    const Handle<Collider2D> otherAlive(&other);
    // Components added by a call wait for the next overlap.
    const std::size_t count = target.components().size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!alive || !otherAlive) return;
        Component& c = *target.components()[i];
        if (!callable(c)) continue;
        if (enter)
            c.onTriggerEnter(other);
        else
            c.onTriggerExit(other);
    }
}

// --- Queries ---------------------------------------------------------------------------

std::vector<Collider2D*> Physics2D::overlapCircleAll(Vec2 centre, float radius, LayerMask mask) {
    std::vector<Collider2D*> out;
    overlap(centre, radius, mask, false, out);
    return out;
}

void Physics2D::overlapCircleAll(Vec2 centre, float radius, LayerMask mask,
                                 std::vector<Collider2D*>& out) {
    out.clear();
    overlap(centre, radius, mask, false, out);
}

bool Physics2D::overlapCircle(Vec2 centre, float radius, LayerMask mask) {
    anyFound_.clear();
    overlap(centre, radius, mask, true, anyFound_);
    return !anyFound_.empty();
}

void Physics2D::overlap(Vec2 centre, float radius, LayerMask mask, bool firstOnly,
                        std::vector<Collider2D*>& out) {
    assert(radius >= 0.0f && "a query circle has a radius >= 0");
    syncChanges();
    const CircleQuery query(centre, std::max(radius, 0.0f));
    auto wanted = [mask](const Collider2D& c) {
        return c.inWorld() && !c.isTrigger() && mask.contains(c.entity().layer());
    };
    if (colliders_.size() <= kCollidersTestedOneByOne) {
        // Few colliders are quicker to test one by one than the broad-phase tree is to
        // walk: it holds every edge of the ground, each on its own.
        for (Collider2D* c : colliders_) {
            if (!wanted(*c) || !(c->meets(query) || c->interiorHolds(centre))) continue;
            out.push_back(c);
            if (firstOnly) return;
        }
    } else {
        BroadPhaseOverlaps overlaps(box2d_->GetContactManager().m_broadPhase, query, mask,
                                    firstOnly, out);
        box2d_->GetContactManager().m_broadPhase.Query(&overlaps, query.box);
        if (firstOnly && !out.empty()) return;
        // Outlines solid inside (tile ground, loops) hold circles that touch no outline.
        for (Collider2D* c : withInterior_) {
            if (!wanted(*c) || std::find(out.begin(), out.end(), c) != out.end()) continue;
            if (c->interiorHolds(centre)) out.push_back(c);
        }
    }
    if (out.size() > 1)
        std::sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) {
            return a->creationOrder() < b->creationOrder();
        });
}

// --- Membership ------------------------------------------------------------------------

Rigidbody2D* Physics2D::ownerOf(const Entity& e) {
    for (const Entity* at = &e; at; at = at->parent())
        if (Rigidbody2D* body = at->get<Rigidbody2D>()) return body;
    return nullptr;
}

void Physics2D::track(Collider2D& c) {
    if (std::find(colliders_.begin(), colliders_.end(), &c) != colliders_.end()) return;
    colliders_.push_back(&c);
    if (c.hasInterior()) withInterior_.push_back(&c);
}

void Physics2D::untrack(Collider2D& c) {
    std::erase(colliders_, &c);
    std::erase(withInterior_, &c);
}

void Physics2D::track(Rigidbody2D& b) {
    if (std::find(bodies_.begin(), bodies_.end(), &b) != bodies_.end()) return;
    bodies_.push_back(&b);
    bodiesSorted_ = false;
}

void Physics2D::untrack(Rigidbody2D& b) { std::erase(bodies_, &b); }

void Physics2D::adopt(Rigidbody2D& b) {
    const Entity& owner = b.entity();
    auto below = [&owner](const Entity& e) {
        for (const Entity* at = &e; at; at = at->parent())
            if (at == &owner) return true;
        return false;
    };
    const std::vector<Collider2D*> colliders = colliders_;
    for (Collider2D* c : colliders) {
        if (!c->joined_ || !below(c->entity())) continue;
        if (ownerOf(c->entity()) == c->owner_) continue;
        c->leave();
        c->join();
    }
}

}  // namespace engine
