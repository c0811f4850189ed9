#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/reflect.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Physics2D;
class Rigidbody2D;
struct LooseFixture;
struct CircleQuery;

/// Where a collider sits on the body it is part of.
struct ColliderPlacement {
    Vec2 at;     ///< the collider entity's world position minus the body entity's, units
    Vec2 scale;  ///< the collider entity's world scale; a negative axis mirrors the shape
    friend bool operator==(const ColliderPlacement&, const ColliderPlacement&) = default;
};

/// Base of the 2D colliders (BoxCollider2D, CircleCollider2D, EdgeCollider2D).
///
/// A collider is part of the nearest Rigidbody2D on its entity or above it, else of a
/// static body of its own, and follows its entity's world position and scale. It is in
/// the physics world while its entity is active in the hierarchy and it is enabled.
/// Fields "isTrigger", "enabled", "offset" and "friction" (and those of the concrete
/// class) written through reflection (scene, console, animator) reach the physics world
/// at the next step or query; the setters act at once.
class Collider2D : public Component {
public:
    static constexpr const char* kRefTypeName = "Collider2D";
    ~Collider2D() override;

    /// A trigger reports overlaps (onTriggerEnter/Exit) and pushes nothing.
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    /// A disabled collider is out of the physics world; disabling ends its overlaps
    /// (their onTriggerExit calls follow at the next trigger dispatch).
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Centre of the shape relative to the entity, in the entity's local units.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    /// Coulomb friction, >= 0 (default 0.4; two colliders mix as sqrt(a * b)).
    float friction() const { return friction_; }
    void setFriction(float friction);

    /// The Rigidbody2D this collider is part of; nullptr while it is out of the world or
    /// has a static body of its own.
    Rigidbody2D* attachedRigidbody() const { return owner_; }
    /// In the physics world now: active, enabled and with a valid shape.
    bool inWorld() const { return !fixtures_.empty(); }
    /// Increases with each collider made; query results come in this order.
    std::uint64_t creationOrder() const { return order_; }

    void onActivate() override;
    void onDeactivate() override;
    void onTransformChanged() override;
    void onParentChanged() override;

protected:
    Collider2D();

    /// Registers the fields every collider has; call from the concrete describe().
    template <class C>
    static void describeCommon(Reflect<C>& r);
    /// Reflection access to a field of a concrete collider: any access may be a write,
    /// so the collider is looked at again before the next step or query.
    template <class C, class M>
    static std::function<M&(C&)> watched(M C::*member) {
        return [member](C& c) -> M& {
            c.markChanged();
            return c.*member;
        };
    }
    /// Applies changed shape fields now when in the world (for setters).
    void applyChanges();
    /// Centre of the shape in the body's frame.
    Vec2 shapeCentre(const ColliderPlacement& where) const;
    /// A point of the shape (local units, relative to the centre) in the body's frame.
    Vec2 shapePoint(const ColliderPlacement& where, Vec2 local) const;

    /// Appends the Box2D shapes of the collider in the body's frame and remembers the
    /// fields used. Appending nothing leaves the collider out of the world (the fault
    /// has been logged).
    virtual void makeShapes(const ColliderPlacement& where,
                            std::vector<std::unique_ptr<b2Shape>>& out) = 0;
    /// The concrete shape fields differ from those of the last makeShapes.
    virtual bool shapeFieldsChanged() const = 0;
    /// For shapes solid inside but made of outlines (loops): whether `point`, in the
    /// body's frame, lies inside. Queries use it where no outline is touched.
    virtual bool interiorContains(Vec2 /*point*/) const { return false; }
    /// Whether interiorContains can ever hold: such colliders are tested by every query.
    virtual bool hasInterior() const { return false; }
    /// Whether the shapes meet the query's circle (not counting interiorContains).
    /// Colliders of many pieces may find those near the circle faster than by testing
    /// every one; the answer must not change.
    virtual bool meets(const CircleQuery& query) const;
    /// Whether child `child` of the shape of fixture `fixture` (in makeShapes order)
    /// meets the query's circle, by Box2D's exact test.
    bool childMeets(const CircleQuery& query, std::size_t fixture, int child) const;
    /// A point of the world in the body's frame.
    Vec2 inBodyFrame(Vec2 point) const;
    /// Whether the shape mirrored across the vertical line through its centre is the
    /// same shape (boxes and circles): then an entity turning round changes nothing.
    virtual bool mirrorsIntoItself() const { return false; }

private:
    friend class Physics2D;
    friend class Rigidbody2D;

    void join();
    void leave();
    /// Picks up field changes made through reflection.
    void sync();
    /// Re-shapes the fixtures after a move, scale or field change (contacts are kept).
    void reshape();
    void createFixtures();
    /// The body this collider was on has been destroyed with its fixtures.
    void bodyLost();
    ColliderPlacement placement() const;
    /// The shapes made at `where` would be those made at the last placement.
    bool samePlacement(const ColliderPlacement& where) const;
    void markChanged();
    /// A trigger with a body of its own: out of Box2D's broad phase (LooseTriggers).
    bool loose() const { return ownsBody_ && appliedTrigger_; }
    /// Tells LooseTriggers where a loose trigger's fixtures are now.
    void moveLoose();
    bool needsSync() const { return changed_ || joined_ != enabled_; }
    /// Whether `centre` (world) lies inside a shape solid inside (interiorContains).
    bool interiorHolds(Vec2 centre) const {
        return hasInterior() && interiorContains(inBodyFrame(centre));
    }

    bool isTrigger_ = false;
    bool enabled_ = true;
    Vec2 offset_;
    float friction_ = 0.4f;

    std::uint64_t order_;
    bool changed_ = false;
    bool joined_ = false;  ///< in the world, though an invalid shape may give no fixtures
    Physics2D* physics_ = nullptr;
    Rigidbody2D* owner_ = nullptr;
    b2Body* body_ = nullptr;
    bool ownsBody_ = false;
    std::vector<b2Fixture*> fixtures_;
    std::vector<LooseFixture*> looseFixtures_;  ///< of fixtures_, while loose()
    ColliderPlacement placement_;
    Vec2 appliedOffset_;
    bool appliedTrigger_ = false;
    float appliedFriction_ = 0.0f;
};

template <class C>
void Collider2D::describeCommon(Reflect<C>& r) {
    r.template fieldAt<bool>("isTrigger", watched<C, bool>(&Collider2D::isTrigger_));
    r.template fieldAt<bool>("enabled", watched<C, bool>(&Collider2D::enabled_));
    r.template fieldAt<Vec2>("offset", watched<C, Vec2>(&Collider2D::offset_));
    r.template fieldAt<float>("friction", watched<C, float>(&Collider2D::friction_));
    r.method("setEnabled", &C::setEnabled);
}

}  // namespace engine
