#include "engine/physics/collider2d.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "engine/entity.h"
#include "engine/physics/box2d_glue.h"
#include "engine/physics/loose_triggers.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/trigger_contacts.h"
#include "engine/world.h"

namespace engine {

namespace {
std::uint64_t g_nextColliderOrder = 1;

// Box2D's filter has 16 category bits, our layers go to 31. Nothing filters contacts by
// category (every layer meets every layer) and queries test the entity's own layer, so
// layers 15-31 sharing the top bit loses nothing.
std::uint16_t categoryOf(int layer) {
    return static_cast<std::uint16_t>(1u << (layer < 15 ? layer : 15));
}

// Copies a freshly made shape into a fixture's own shape when Box2D can take it in place
// (same kind and child count), so that the fixture's contacts live on.
bool copyInto(b2Shape& dst, const b2Shape& src) {
    if (dst.GetType() != src.GetType() || dst.GetChildCount() != src.GetChildCount()) return false;
    switch (src.GetType()) {
        case b2Shape::e_circle:
            static_cast<b2CircleShape&>(dst) = static_cast<const b2CircleShape&>(src);
            return true;
        case b2Shape::e_polygon:
            static_cast<b2PolygonShape&>(dst) = static_cast<const b2PolygonShape&>(src);
            return true;
        case b2Shape::e_chain: {
            auto& to = static_cast<b2ChainShape&>(dst);
            const auto& from = static_cast<const b2ChainShape&>(src);
            std::copy(from.m_vertices, from.m_vertices + from.m_count, to.m_vertices);
            to.m_prevVertex = from.m_prevVertex;
            to.m_nextVertex = from.m_nextVertex;
            return true;
        }
        default:
            return false;
    }
}
}  // namespace

Collider2D::Collider2D() : order_(g_nextColliderOrder++) {}

Collider2D::~Collider2D() {
    if (physics_) {
        leave();
        physics_->untrack(*this);
    }
}

void Collider2D::setTrigger(bool trigger) {
    isTrigger_ = trigger;
    applyChanges();
}

void Collider2D::setEnabled(bool enabled) {
    // The hero's controller sets its crouch collider every step: most calls change nothing.
    if (enabled == enabled_ && !needsSync()) return;
    enabled_ = enabled;
    applyChanges();
}

void Collider2D::setOffset(Vec2 offset) {
    assert(std::isfinite(offset.x) && std::isfinite(offset.y) && "collider offsets are finite");
    offset_ = offset;
    applyChanges();
}

void Collider2D::setFriction(float friction) {
    assert(friction >= 0.0f && std::isfinite(friction) && "friction is finite and >= 0");
    friction_ = friction;
    applyChanges();
}

void Collider2D::applyChanges() {
    changed_ = true;
    if (physics_) sync();
}

void Collider2D::markChanged() {
    changed_ = true;
    if (physics_) physics_->collidersChanged();
}

Vec2 Collider2D::shapeCentre(const ColliderPlacement& where) const {
    return {where.at.x + where.scale.x * offset_.x, where.at.y + where.scale.y * offset_.y};
}

Vec2 Collider2D::shapePoint(const ColliderPlacement& where, Vec2 local) const {
    const Vec2 centre = shapeCentre(where);
    return {centre.x + where.scale.x * local.x, centre.y + where.scale.y * local.y};
}

void Collider2D::onActivate() {
    physics_ = &world().physics();
    physics_->track(*this);
    if (enabled_) join();
    changed_ = false;
}

void Collider2D::onDeactivate() {
    if (!physics_) return;
    leave();
    physics_->untrack(*this);
    physics_ = nullptr;
}

void Collider2D::onTransformChanged() {
    if (joined_) reshape();
}

void Collider2D::onParentChanged() {
    // Re-parenting may have put the collider under another body.
    if (joined_ && Physics2D::ownerOf(entity()) != owner_) {
        leave();
        join();
    }
}

void Collider2D::join() {
    assert(physics_ && !joined_);
    joined_ = true;
    owner_ = Physics2D::ownerOf(entity());
    if (owner_) {
        body_ = owner_->ensureBody();
        ownsBody_ = false;
    } else {
        const Vec3 p = entity().position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = {p.x, p.y};
        // A trigger of its own meets only dynamic bodies: it stays out of Box2D's broad
        // phase and out of the stepped world, and the physics finds its overlaps
        // (engine/physics/loose_triggers.h).
        def.enabled = !isTrigger_;
        body_ = (isTrigger_ ? physics_->looseBodies() : physics_->box2d()).CreateBody(&def);
        ownsBody_ = true;
    }
    createFixtures();
}

void Collider2D::createFixtures() {
    placement_ = placement();
    appliedOffset_ = offset_;
    appliedTrigger_ = isTrigger_;
    appliedFriction_ = friction_;
    std::vector<std::unique_ptr<b2Shape>> shapes;
    makeShapes(placement_, shapes);
    b2FixtureDef def;
    def.isSensor = isTrigger_;
    def.friction = friction_;
    def.density = 0.0f;  // the body's mass is the Rigidbody2D's own field
    def.filter.categoryBits = categoryOf(entity().layer());
    def.filter.maskBits = 0xFFFF;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    for (auto& shape : shapes) {
        def.shape = shape.get();
        fixtures_.push_back(body_->CreateFixture(&def));
        if (loose()) looseFixtures_.push_back(&physics_->loose_->add(*fixtures_.back()));
    }
    if (owner_) owner_->collidersChanged();
}

void Collider2D::leave() {
    if (!joined_) return;
    joined_ = false;
    const std::size_t before = physics_->eventsNoted();
    for (b2Fixture* f : fixtures_) physics_->loose_->remove(*f, *physics_->contacts_);
    if (ownsBody_) {
        body_->GetWorld()->DestroyBody(body_);
    } else {
        for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    }
    physics_->orderSimultaneous(before);
    fixtures_.clear();
    looseFixtures_.clear();
    body_ = nullptr;
    ownsBody_ = false;
    if (Rigidbody2D* was = std::exchange(owner_, nullptr)) was->collidersChanged();
}

void Collider2D::bodyLost() {
    joined_ = false;
    // Still enabled: the next step or query joins it to a body again.
    if (physics_) physics_->collidersChanged();
    fixtures_.clear();
    looseFixtures_.clear();
    body_ = nullptr;
    owner_ = nullptr;
}

void Collider2D::sync() {
    if (joined_ != enabled_) {
        enabled_ ? join() : leave();
    } else if (joined_ && changed_) {
        if (isTrigger_ != appliedTrigger_ || friction_ != appliedFriction_) {
            // Box2D fixes both when a contact begins: start the contacts afresh.
            leave();
            join();
        } else {
            reshape();
        }
    }
    changed_ = false;
}

ColliderPlacement Collider2D::placement() const {
    const Vec3 p = entity().position();
    const Vec3 s = entity().worldScale();
    Vec2 at;
    if (owner_) {
        const Vec3 o = owner_->entity().position();
        at = {p.x - o.x, p.y - o.y};
    }
    return {at, {s.x, s.y}};
}

bool Collider2D::samePlacement(const ColliderPlacement& where) const {
    if (where == placement_) return true;
    // Turned round (an enemy facing the hero): a centred symmetric shape stays as it is.
    return mirrorsIntoItself() && offset_.x == 0.0f && where.at == placement_.at &&
           where.scale.y == placement_.scale.y && where.scale.x == -placement_.scale.x;
}

void Collider2D::reshape() {
    const ColliderPlacement where = placement();
    const Vec3 p = entity().position();
    // A body of its own sits at the entity: a move changes no placement, only the body.
    const bool moved = ownsBody_ && !(body_->GetPosition() == b2Vec2(p.x, p.y));
    const bool sameShapes =
        samePlacement(where) && offset_ == appliedOffset_ && !shapeFieldsChanged();
    if (!moved && sameShapes) return;
    if (ownsBody_) body_->SetTransform({p.x, p.y}, 0.0f);
    // Only moved (a walking enemy every frame): the transform is all there is to do.
    if (sameShapes) {
        moveLoose();
        return;
    }
    placement_ = where;
    appliedOffset_ = offset_;
    std::vector<std::unique_ptr<b2Shape>> shapes;
    makeShapes(where, shapes);
    bool inPlace = shapes.size() == fixtures_.size();
    for (std::size_t i = 0; inPlace && i < shapes.size(); ++i)
        inPlace = copyInto(*fixtures_[i]->GetShape(), *shapes[i]);
    if (!inPlace) {
        // A different number of pieces: new fixtures (their contacts begin again).
        const std::size_t before = physics_->eventsNoted();
        for (b2Fixture* f : fixtures_) {
            physics_->loose_->remove(*f, *physics_->contacts_);
            body_->DestroyFixture(f);
        }
        physics_->orderSimultaneous(before);
        fixtures_.clear();
        looseFixtures_.clear();
        createFixtures();
    }
    // Setting the transform again refreshes the broad-phase boxes of all fixtures.
    body_->SetTransform(body_->GetPosition(), body_->GetAngle());
    moveLoose();
}

bool Collider2D::meets(const CircleQuery& query) const {
    for (const b2Fixture* f : fixtures_) {
        if (f->IsSensor()) continue;
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
            if (query.meetsChild(*f, child)) return true;
    }
    return false;
}

bool Collider2D::childMeets(const CircleQuery& query, std::size_t fixture, int child) const {
    return query.meets(*fixtures_[fixture]->GetShape(), child, body_->GetTransform());
}

Vec2 Collider2D::inBodyFrame(Vec2 point) const {
    return toVec2(b2MulT(body_->GetTransform(), toB2(point)));
}

void Collider2D::moveLoose() {
    for (LooseFixture* f : looseFixtures_) physics_->loose_->move(*f);
}

}  // namespace engine
