/*
 * Keeps a Box2D body and the component's fields in agreement. ensureBody builds the body from the
 * fields and releaseBody destroys it; between those two the setters reach the body at once, and
 * outside them they only store values for the next body. Writes through reflection merely flag the
 * world, and sync later finds what differs. After a step takePoseFromBody carries the body's
 * position and velocity back.
 */
#include "engine/physics/rigidbody2d.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/entity.h"
#include "engine/physics/box2d_glue.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/loose_triggers.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/trigger_contacts.h"
#include "engine/world.h"

namespace engine {

SB_REGISTER(Rigidbody2D)

namespace {
constexpr float kMinMass = 0.001f;
constexpr float kMaxMass = 1.0e6f;

b2BodyType toB2(Rigidbody2D::BodyType type) {
    switch (type) {
        case Rigidbody2D::BodyType::Kinematic:
            return b2_kinematicBody;
        case Rigidbody2D::BodyType::Static:
            return b2_staticBody;
        case Rigidbody2D::BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

// Any access through reflection may be a write: the body is looked at again before the
// next step or query.
template <class M>
std::function<M&(Rigidbody2D&)> Rigidbody2D::watched(M Rigidbody2D::*member) {
    // The flag is raised before the reference is handed out, since a write through it cannot be
    // noticed afterwards. Before the first ensureBody there is no physics_ and no body to refresh.
    return [member](Rigidbody2D& b) -> M& {
        if (b.physics_) b.physics_->bodiesChanged();
        return b.*member;
    };
}

void Rigidbody2D::describe(Reflect<Rigidbody2D>& r) {
    r.fieldAt<std::int32_t>("bodyType", watched(&Rigidbody2D::bodyType_), 0, 2)
        .fieldAt<float>("mass", watched(&Rigidbody2D::mass_), kMinMass, kMaxMass)
        .fieldAt<float>("gravityScale", watched(&Rigidbody2D::gravityScale_))
        .fieldAt<Vec2>("velocity", watched(&Rigidbody2D::velocity_))
        .fieldAt<bool>("fixedRotation", watched(&Rigidbody2D::fixedRotation_));
}

Rigidbody2D::~Rigidbody2D() { releaseBody(); }

void Rigidbody2D::setBodyType(BodyType type) {
    bodyType_ = static_cast<std::int32_t>(type);
    sync();
}

void Rigidbody2D::setMass(float kg) {
    assert(kg > 0.0f && std::isfinite(kg) && "a body's mass is finite and > 0");
    mass_ = kg;
    sync();
}

void Rigidbody2D::setGravityScale(float scale) {
    assert(std::isfinite(scale) && "the gravity scale is finite");
    gravityScale_ = scale;
    sync();
}

Vec2 Rigidbody2D::velocity() const {
    return body_ ? toVec2(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
    assert(finite(velocity) && "velocities are finite");
    // Both copies change together, so sync does not take this for a write through reflection and
    // apply it again.
    velocity_ = appliedVelocity_ = velocity;
    if (body_) body_->SetLinearVelocity(engine::toB2(velocity));
}

void Rigidbody2D::setFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    sync();
}

float Rigidbody2D::angle() const { return body_ ? body_->GetAngle() : 0.0f; }

void Rigidbody2D::addForce(Vec2 force) {
    assert(finite(force) && "forces are finite");
    if (body_) body_->ApplyForceToCenter(engine::toB2(force), true);
}

void Rigidbody2D::onActivate() {
    // ensureBody also sets physics_, which the next line needs.
    ensureBody();
    physics_->adopt(*this);
}

void Rigidbody2D::onDeactivate() { releaseBody(); }

void Rigidbody2D::onTransformChanged() {
    if (!body_) return;
    const Vec3 p = entity().position();
    body_->SetTransform({p.x, p.y}, body_->GetAngle());
    physics_->bodiesMoved();
}

b2Body* Rigidbody2D::ensureBody() {
    if (body_) return body_;
    physics_ = &world().physics();
    const Vec3 p = entity().position();
    b2BodyDef def;
    def.type = toB2(bodyType());
    def.position = {p.x, p.y};
    def.fixedRotation = fixedRotation_;
    def.gravityScale = gravityScale_;
    def.linearVelocity = engine::toB2(velocity_);
    body_ = physics_->box2d().CreateBody(&def);
    appliedVelocity_ = velocity_;
    applyMass();
    physics_->track(*this);
    return body_;
}

void Rigidbody2D::releaseBody() {
    // Deactivation and the destructor both end here; the later call finds no body and does
    // nothing.
    if (!body_) return;
    // The colliders are collected while the fixtures still exist, as DestroyBody frees them. One
    // collider can own several fixtures but is told of the loss once.
    std::vector<Collider2D*> parts;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        Collider2D* c = colliderOf(f);
        if (std::find(parts.begin(), parts.end(), c) == parts.end()) parts.push_back(c);
    }
    physics_->untrack(*this);
    // Counted before the loose removal and DestroyBody, as both can end trigger pairs.
    const std::size_t before = physics_->eventsNoted();
    for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
        physics_->loose_->remove(*f, *physics_->contacts_);
    physics_->box2d().DestroyBody(body_);
    physics_->orderSimultaneous(before);
    body_ = nullptr;
    for (Collider2D* c : parts) c->bodyLost();
}

void Rigidbody2D::collidersChanged() {
    if (body_) applyMass();
}

void Rigidbody2D::applyMass() {
    if (body_->GetType() != b2_dynamicBody) return;
    b2MassData data;
    data.mass = clampedMass();
    // The centre of mass is pinned to the body's origin, however lopsided the colliders are.
    data.center = {0.0f, 0.0f};
    data.I = fixedRotation_ ? 0.0f : inertia(data.mass);
    body_->SetMassData(&data);
}

// The mass spread evenly over the shapes' area, turning about the entity's position.
float Rigidbody2D::inertia(float mass) const {
    // With density 1 a piece's mass is its area. A 2 by 1 box centred on the origin has area 2 and
    // unit inertia 2 * (4 + 1) / 12 = 0.833, so a mass of 6 gives 0.833 * 6 / 2 = 2.5.
    float area = 0.0f, unitI = 0.0f;
    for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData piece;
        f->GetShape()->ComputeMass(&piece, 1.0f);
        area += piece.mass;
        unitI += piece.I;
    }
    // Edges have no area: treat the body as a disc of radius one unit then.
    return area > 0.0f ? unitI * mass / area : 0.5f * mass;
}

float Rigidbody2D::clampedMass() const {
    // NaN would pass through std::clamp unchanged, so it is caught first; a mass of -5 becomes
    // 0.001.
    return std::isfinite(mass_) ? std::clamp(mass_, kMinMass, kMaxMass) : 1.0f;
}

// Fields written through reflection are compared with the body; values the editor
// range does not allow (a console write) are clamped.
void Rigidbody2D::sync() {
    if (!body_) return;
    const b2BodyType type = toB2(static_cast<BodyType>(std::clamp(bodyType_, 0, 2)));
    if (body_->GetType() != type) {
        physics_->loose_->endPairsOf(*body_, *physics_->contacts_);
        body_->SetType(type);
        // SetType and SetFixedRotation make Box2D recompute the mass from the fixtures, so ours is
        // set again after either.
        applyMass();
    } else if (type == b2_dynamicBody && body_->GetMass() != clampedMass()) {
        applyMass();
    }
    if (fixedRotation_ != body_->IsFixedRotation()) {
        body_->SetFixedRotation(fixedRotation_);
        applyMass();
    }
    if (gravityScale_ != body_->GetGravityScale() && std::isfinite(gravityScale_))
        body_->SetGravityScale(gravityScale_);
    // The comparison is with the last velocity applied, not the body's current one, which the
    // simulation changes by itself. If both copies are 3 and the console writes 5, 5 is sent and
    // both become 5.
    if (velocity_ != appliedVelocity_ && finite(velocity_)) setVelocity(velocity_);
}

Vec2 Rigidbody2D::drawnOffset(float stepFraction) const {
    if (!body_ || toVec2(body_->GetPosition()) != stepTo_) return {};
    // Stepping from x = 2 to x = 3 with a fraction of 0.25 gives (2 - 3) * 0.75 = -0.75, so the
    // entity is drawn at 2.25.
    const float back = 1.0f - stepFraction;
    return {(stepFrom_.x - stepTo_.x) * back, (stepFrom_.y - stepTo_.y) * back};
}

void Rigidbody2D::takePoseFromBody() {
    const b2Vec2 p = body_->GetPosition();
    // Recorded before the static return, because drawnOffset compares it with the position of any
    // body.
    stepTo_ = toVec2(p);
    if (body_->GetType() == b2_staticBody) return;
    const Vec3 now = entity().position();
    if (p.x != now.x || p.y != now.y) entity().setPositionQuietly({p.x, p.y, now.z});
    velocity_ = appliedVelocity_ = toVec2(body_->GetLinearVelocity());
}

}  // namespace engine
