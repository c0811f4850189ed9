#pragma once

// The 2D physics world of a World, on Box2D 2.4. Bodies and colliders are components
// (Rigidbody2D, BoxCollider2D, CircleCollider2D, EdgeCollider2D, TileGroundCollider2D)
// that join it while their entity is active in the hierarchy and leave it when it is not.
//
// Trigger calls: Box2D reports contacts during Step, while its world is locked, so the
// contact listener only notes which collider pairs began or ended to overlap (counted
// per pair, since a chain's edges are separate contacts). dispatchTriggers then calls
// the components, when changing the world is allowed again. A pair reports when at
// least one of its colliders is a trigger; each entity owning a trigger of the pair
// gets the call, with the other collider. Pairs end when they part, when a collider is
// disabled and when its entity is deactivated; a collider removed with its entity ends
// its pairs silently (nothing is left to pass as "other"). Pairs that begin or end in
// one go (one step, one collider leaving) have no order of their own: exits come first,
// then by the colliders' creation order, the elder trigger's entity hearing first.
//
// Box2D rules that show through: a pair needs at least one dynamic body (kinematic or
// static against static never meet), and colliders of one body never meet. Bodies
// never sleep: a sleeping body would miss a collider switched on beside it.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math.h"

class b2World;

namespace engine {

class Entity;
class Collider2D;
class Rigidbody2D;
class TriggerContacts;
class LooseTriggers;

class Physics2D {
public:
    /// Made by its World on first use (World::physics()).
    Physics2D();
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    /// One physics step of `dt` seconds (> 0); entities with bodies take their
    /// positions from them afterwards.
    void step(float dt);
    /// The onTriggerEnter/onTriggerExit calls of the contacts that began or ended since
    /// the last dispatch, in that order. Calls may change the world; overlaps they end
    /// are dispatched in the same call.
    void dispatchTriggers();
    /// onTriggerEnter(other) on each component of `target` that takes calls now (the
    /// console's `touch`).
    void sendTriggerEnter(Entity& target, Collider2D& other);

    /// Non-trigger colliders whose entity's layer is in `mask` and that overlap the
    /// circle (centre in units, radius >= 0), each once, in creation order. The
    /// pointers are valid until the end of the frame.
    std::vector<Collider2D*> overlapCircleAll(Vec2 centre, float radius, LayerMask mask);
    /// The same into `out` (emptied first), whose storage a caller asking every step
    /// keeps.
    void overlapCircleAll(Vec2 centre, float radius, LayerMask mask, std::vector<Collider2D*>& out);
    /// Whether overlapCircleAll would list any collider.
    bool overlapCircle(Vec2 centre, float radius, LayerMask mask);
    /// Up to this many colliders, queries test each in turn; with more, they walk Box2D's
    /// broad phase. Either way finds the same.
    static constexpr std::size_t kCollidersTestedOneByOne = 64;

    /// For drawing: while one lives, the entities of moving bodies sit between their
    /// last two steps, `stepFraction` (World::stepFraction) of the way from the earlier,
    /// so that motion looks smooth at any frame rate. Nothing is told of the move and
    /// the real places come back when it ends; game logic runs outside it.
    class DrawnPoses {
    public:
        DrawnPoses(Physics2D& physics, float stepFraction);
        ~DrawnPoses();
        DrawnPoses(const DrawnPoses&) = delete;
        DrawnPoses& operator=(const DrawnPoses&) = delete;

    private:
        Physics2D& physics_;
        std::vector<std::pair<Entity*, Vec3>> saved_;
    };
    /// How far `e` is drawn from where it is: its body's shift between its last two
    /// steps (what DrawnPoses moves it by); zero while DrawnPoses has already moved it.
    Vec2 drawnShift(const Entity& e, float stepFraction) const;

    /// The Box2D world, to read only (the benchmarks copy it into a plain one).
    const b2World& box2dWorld() const { return *box2d_; }

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class ColliderOutlines;  // the debug outlines read the fixtures

    b2World& box2d() { return *box2d_; }
    /// Where the bodies of loose triggers live: a world never stepped, so that Box2D's
    /// walks over every body of each step never pass them.
    b2World& looseBodies() { return *looseBodies_; }
    /// The body a collider on `e` belongs to: the nearest Rigidbody2D on it or above.
    static Rigidbody2D* ownerOf(const Entity& e);
    void track(Collider2D& c);
    void untrack(Collider2D& c);
    void track(Rigidbody2D& b);
    void untrack(Rigidbody2D& b);
    /// A body appeared: colliders below it that sit on another body move to it.
    void adopt(Rigidbody2D& b);
    /// A body's entity moved or changed parent (entities follow bodies parents first).
    void bodiesMoved() { bodiesSorted_ = false; }
    /// A collider field was reached through reflection: look at the colliders again.
    void collidersChanged() { collidersChanged_ = true; }
    /// The same for a body field.
    void bodiesChanged() { bodiesChanged_ = true; }
    /// Field changes made through reflection reach Box2D (before each step and query:
    /// the animator, the console and scene loads write fields at any time).
    void syncChanges() {
        if (bodiesChanged_ || collidersChanged_) syncWrittenFields();
    }
    void syncWrittenFields();
    void takePoses();
    void sendTrigger(Entity& target, Collider2D& other, bool enter);
    /// Trigger events noted so far; with orderSimultaneous around one Box2D call that
    /// begins or ends several pairs at once (a step, a body's or fixtures' removal).
    std::size_t eventsNoted() const;
    void orderSimultaneous(std::size_t since);
    void overlap(Vec2 centre, float radius, LayerMask mask, bool firstOnly,
                 std::vector<Collider2D*>& out);

    std::unique_ptr<TriggerContacts> contacts_;
    std::unique_ptr<LooseTriggers>
        loose_;  ///< triggers on bodies of their own, out of Box2D's broad phase
    std::unique_ptr<b2World> box2d_;
    std::unique_ptr<b2World> looseBodies_;
    std::vector<Collider2D*> colliders_;     ///< active ones, enabled or not
    std::vector<Collider2D*> withInterior_;  ///< those of colliders_ with hasInterior()
    bool collidersChanged_ = false;
    bool bodiesChanged_ = false;
    std::vector<Collider2D*> anyFound_;  ///< overlapCircle's, kept for its storage
    std::vector<Rigidbody2D*> bodies_;   ///< with a Box2D body
    bool posesDrawn_ = false;            ///< a DrawnPoses lives
    bool bodiesSorted_ = true;
};

}  // namespace engine
