#pragma once

#include <cstdint>
#include <functional>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/reflect.h"

class b2Body;

namespace engine {

class Physics2D;

/// A 2D rigid body. The colliders on its entity and on descendants without a body of
/// their own are its parts. Its entity takes the body's position after each physics
/// step; setting the entity's position teleports the body (velocity and angle kept).
/// Entities have no rotation, so bodies keep a fixed rotation unless told otherwise; a
/// body that may turn turns its shapes in the physics world only (angle() tells how
/// far, for whoever draws it).
///
/// Fields: "bodyType" (int: 0 dynamic, 1 kinematic, 2 static), "mass" (kg, > 0; dynamic
/// bodies only), "gravityScale", "velocity" (units/s), "fixedRotation" (default true).
/// Written through reflection (scene, console) they reach the body at the next step;
/// the setters act at once.
class Rigidbody2D final : public Component {
    SB_COMPONENT(Rigidbody2D)
public:
    enum class BodyType : std::int32_t { Dynamic = 0, Kinematic = 1, Static = 2 };

    ~Rigidbody2D() override;

    BodyType bodyType() const { return static_cast<BodyType>(bodyType_); }
    /// Kinematic bodies move only by their velocity and push dynamic ones; static ones
    /// never move by themselves.
    void setBodyType(BodyType type);
    float mass() const { return mass_; }
    /// `kg` > 0.
    void setMass(float kg);
    /// Factor on the world's gravity (-9.81 units/s^2 down by default).
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    /// Units per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    bool fixedRotation() const { return fixedRotation_; }
    void setFixedRotation(bool fixed);
    /// Radians, counter-clockwise; 0 while the rotation is fixed.
    float angle() const;
    /// A continuous force, in newtons, for the next physics step only: during it the
    /// velocity gains force * step / mass (on top of gravity). Ignored while inactive and
    /// by kinematic and static bodies.
    void addForce(Vec2 force);

    void onActivate() override;
    void onDeactivate() override;
    void onTransformChanged() override;

private:
    friend class Physics2D;
    friend class Collider2D;

    /// The Box2D body, made on first need (a collider may join before this component
    /// is told its entity became active).
    b2Body* ensureBody();
    void releaseBody();
    /// Fixtures came or went: Box2D forgets the mass then.
    void collidersChanged();
    void applyMass();
    float clampedMass() const;
    float inertia(float mass) const;
    /// Picks up field changes made through reflection.
    void sync();
    template <class M>
    static std::function<M&(Rigidbody2D&)> watched(M Rigidbody2D::*member);
    /// The entity follows the body after a step.
    void takePoseFromBody();
    /// Where the entity is drawn minus where it is: back along the last step by the
    /// share of a step not yet run. Zero once the body has been moved since.
    Vec2 drawnOffset(float stepFraction) const;

    std::int32_t bodyType_ = 0;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    Vec2 velocity_;
    bool fixedRotation_ = true;

    Physics2D* physics_ = nullptr;
    b2Body* body_ = nullptr;
    Vec2 appliedVelocity_;
    Vec2 stepFrom_, stepTo_;  ///< the body's position before and after the last step
};

}  // namespace engine
