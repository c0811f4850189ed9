#pragma once

// A plain Box2D world doing the game's own motion, as the baseline of the physics rows:
// the game's bodies and fixtures copied, then, before each step, moved the way the game
// moved them (the bodies it placed, the velocities it set), as recorded while the game
// played the same steps.

#include <box2d/box2d.h>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "engine/component.h"
#include "engine/reflect.h"

namespace bench {

constexpr int kVelocityIterations = 8, kPositionIterations = 3;

/// A world of the bodies and fixtures of `from`, made in the same order (so that Box2D
/// pairs and solves them in the same order), nothing else.
std::unique_ptr<b2World> plainCopy(const b2World& from);

/// The bodies of a world in the order they were made.
std::vector<b2Body*> bodiesOf(const b2World& world);

/// What a benchmark row shows of a world: bodies, fixtures, and the contacts and
/// touching contacts per step, averaged over the steps noted.
struct WorldCounts {
    int bodies = 0, fixtures = 0;
    double contacts = 0, touching = 0;
    int steps = 0;
    void note(const b2World& world);
};

/// A fixture as it was made, kept by value (chains, which own their points, are not).
struct FixtureCopy {
    std::variant<b2PolygonShape, b2CircleShape, b2EdgeShape> shape;
    bool sensor;
    float friction, restitution;
    b2Filter filter;
};
/// A body's fixtures as they are now and its mass data.
struct Fitting {
    std::vector<FixtureCopy> fixtures;
    b2MassData mass;
};

/// What the game did to a body between two steps, as Box2D calls.
struct Move {
    std::size_t body;                   ///< in the order the bodies were made
    std::optional<b2BodyType> type;     ///< SetType
    std::optional<bool> enabled;        ///< SetEnabled
    std::optional<Fitting> refit;       ///< its fixtures destroyed and made anew
    std::optional<b2Transform> placed;  ///< SetTransform
    std::optional<b2Vec2> velocity;     ///< SetLinearVelocity
    void applyTo(b2Body& body) const;
};
using StepMoves = std::vector<Move>;

/// Steps a plain copy of its world's Box2D world in lockstep with the game: before each
/// of the game's steps (its onFixedUpdate comes last, being made last) it notes how the
/// game's bodies differ from the copy's (type, enabled, fixtures, place, velocity) and
/// moves the copy's to match. The record ends when the game makes or removes a body, or
/// changes a fixture it cannot copy.
class MotionRecorder final : public engine::Component {
    SB_COMPONENT(MotionRecorder)
public:
    void onStart() override;
    void onFixedUpdate() override;

    /// The moves before each step since the start; the copy as it was at the start.
    std::vector<StepMoves> steps;
    std::unique_ptr<b2World> start;
    /// The copy's counts over the steps.
    WorldCounts counts;
    /// A body was made or removed: the steps end before.
    bool ended = false;

private:
    std::unique_ptr<b2World> copy_;
    std::vector<b2Body*> game_, copyBodies_;
    /// Each game body's fixtures at the last step.
    std::vector<std::vector<const b2Fixture*>> fixtures_;
};

/// Replays recorded moves on a copy of `start`, step after step, starting over from a
/// fresh copy at the end.
class MotionReplay {
public:
    MotionReplay(const b2World& start, const std::vector<StepMoves>& steps);
    /// Whether the next step starts over (the caller may pause its clock for reset()).
    bool atEnd() const { return next_ == steps_.size(); }
    void reset();
    void step();
    const b2World& world() const { return *world_; }

private:
    const b2World& start_;
    const std::vector<StepMoves>& steps_;
    std::unique_ptr<b2World> world_;
    std::vector<b2Body*> bodies_;
    std::size_t next_ = 0;
};

}  // namespace bench
