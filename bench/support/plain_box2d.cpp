/*
 * Keeps a second, plain Box2D world in step with the game's and records, step by step, the calls
 * that takes, so that they can be replayed on a fresh copy. Bodies are matched by index alone:
 * bodiesOf gives them in creation order and plainCopy creates them in that order, so index i is
 * the same body in the game, the recorder's copy and a replay. On each fixed update the recorder
 * steps its copy, compares it with the game, stores the differences and applies them to the copy.
 * A replay then does the same two things per step: apply the stored moves, call Step.
 */
#include "plain_box2d.h"

#include <algorithm>

#include "engine/physics/physics2d.h"
#include "engine/time.h"
#include "engine/world.h"

namespace bench {

namespace {
// Shared by recorder and replay: a replay with another step length would drift away from the moves
// recorded for it.
constexpr float kStep = engine::Time::kFixedDeltaTime;

// Compares exactly, with no tolerance, so the smallest drift between the two worlds counts as a
// difference and gets recorded.
bool samePlace(const b2Transform& a, const b2Transform& b) {
    return a.p == b.p && a.q.s == b.q.s && a.q.c == b.q.c;
}

std::vector<const b2Fixture*> fixturesOf(const b2Body& body) {
    // Box2D puts each new fixture at the head of its body's list too.
    std::vector<const b2Fixture*> fixtures;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
    std::reverse(fixtures.begin(), fixtures.end());
    return fixtures;
}

std::optional<FixtureCopy> copyOf(const b2Fixture& f) {
    // The circle is a placeholder to fill the variant; each case below replaces it with the real
    // shape.
    FixtureCopy copy{b2CircleShape(), f.IsSensor(), f.GetFriction(), f.GetRestitution(),
                     f.GetFilterData()};
    const b2Shape* shape = f.GetShape();
    switch (shape->GetType()) {
        case b2Shape::e_circle:
            copy.shape = *static_cast<const b2CircleShape*>(shape);
            break;
        case b2Shape::e_polygon:
            copy.shape = *static_cast<const b2PolygonShape*>(shape);
            break;
        case b2Shape::e_edge:
            copy.shape = *static_cast<const b2EdgeShape*>(shape);
            break;
        default:
            return std::nullopt;
    }
    return copy;
}

// CreateFixture clones the shape, so lending it one that belongs to another world is fine. Density
// is left at its default of zero: the mass comes from SetMassData afterwards.
void make(b2Body& body, const b2Fixture& like) {
    b2FixtureDef def;
    def.shape = like.GetShape();
    def.isSensor = like.IsSensor();
    def.friction = like.GetFriction();
    def.restitution = like.GetRestitution();
    def.filter = like.GetFilterData();
    body.CreateFixture(&def);
}
}  // namespace

std::vector<b2Body*> bodiesOf(const b2World& world) {
    // Box2D puts each new body at the head of its list. (Its const list is of const bodies;
    // the copies' bodies are moved.)
    std::vector<b2Body*> bodies;
    for (b2Body* b = const_cast<b2World&>(world).GetBodyList(); b; b = b->GetNext())
        bodies.push_back(b);
    std::reverse(bodies.begin(), bodies.end());
    return bodies;
}

std::unique_ptr<b2World> plainCopy(const b2World& from) {
    auto to = std::make_unique<b2World>(from.GetGravity());
    to->SetAllowSleeping(from.GetAllowSleeping());
    for (const b2Body* b : bodiesOf(from)) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.fixedRotation = b->IsFixedRotation();
        def.gravityScale = b->GetGravityScale();
        def.bullet = b->IsBullet();
        def.awake = b->IsAwake();
        // The game keeps the bodies of loose triggers disabled, out of Box2D's broad phase.
        def.enabled = b->IsEnabled();
        b2Body* copy = to->CreateBody(&def);
        for (const b2Fixture* f : fixturesOf(*b)) make(*copy, *f);
        // Set after the fixtures, which have no density and so bring no mass of their own.
        b2MassData mass;
        b->GetMassData(&mass);
        copy->SetMassData(&mass);
    }
    return to;
}

void WorldCounts::note(const b2World& world) {
    bodies = world.GetBodyCount();
    fixtures = 0;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++fixtures;
    int touch = 0;
    for (const b2Contact* c = world.GetContactList(); c; c = c->GetNext()) touch += c->IsTouching();
    // A running mean, so no samples are kept: with 2 steps averaging 10 contacts and now 16, (10 *
    // 2 + 16) / 3 = 12. Both means need the old count, hence steps goes up last.
    contacts = (contacts * steps + world.GetContactCount()) / (steps + 1);
    touching = (touching * steps + touch) / (steps + 1);
    ++steps;
}

// The order matters. SetType recomputes the mass, and SetMassData has no effect on a body that is
// not dynamic, so the type comes before the refit. The velocity comes last because a change of
// type or of the centre of mass can alter it.
void Move::applyTo(b2Body& body) const {
    if (type) body.SetType(*type);
    if (enabled) body.SetEnabled(*enabled);
    if (refit) {
        while (b2Fixture* f = body.GetFixtureList()) body.DestroyFixture(f);
        for (const FixtureCopy& f : refit->fixtures) {
            b2FixtureDef def;
            // Points at the shape held in this move. Box2D clones it, so the same move can be
            // applied again in a later replay.
            def.shape = std::visit([](const auto& s) -> const b2Shape* { return &s; }, f.shape);
            def.isSensor = f.sensor;
            def.friction = f.friction;
            def.restitution = f.restitution;
            def.filter = f.filter;
            body.CreateFixture(&def);
        }
        // After the loops, since destroying a fixture recomputes the body's mass.
        body.SetMassData(&refit->mass);
    }
    if (placed) body.SetTransform(placed->p, placed->q.GetAngle());
    if (velocity) body.SetLinearVelocity(*velocity);
}

SB_REGISTER(MotionRecorder)
void MotionRecorder::describe(engine::Reflect<MotionRecorder>&) {}

void MotionRecorder::onStart() {
    const b2World& game = world().physics().box2dWorld();
    // Two copies of the same moment: this one is left unstepped for replays to begin from, while
    // copy_ moves along with the game.
    start = plainCopy(game);
    copy_ = plainCopy(game);
    game_ = bodiesOf(game);
    copyBodies_ = bodiesOf(*copy_);
    for (const b2Body* b : game_) fixtures_.push_back(fixturesOf(*b));
}

void MotionRecorder::onFixedUpdate() {
    // The copy takes the step before this one now: it has no hooks of its own that could
    // care when.
    if (!steps.empty() && !ended) {
        // Completes the newest entry of steps, whose moves were applied at the end of the previous
        // call. Until then counts lags one step behind steps.
        copy_->Step(kStep, kVelocityIterations, kPositionIterations);
        counts.note(*copy_);
    }
    // A body made or removed ends the record: the copy cannot follow it.
    if (ended || bodiesOf(world().physics().box2dWorld()) != game_) {
        // Checked before the loop below follows the pointers in game_, which would dangle once a
        // body is gone.
        ended = true;
        return;
    }
    // Added even if it stays empty, so that an entry's index is its step number.
    StepMoves& moves = steps.emplace_back();
    for (std::size_t i = 0; i < game_.size(); ++i) {
        const b2Body& game = *game_[i];
        b2Body& copy = *copyBodies_[i];
        Move move{i, {}, {}, {}, {}, {}};
        if (game.GetType() != copy.GetType()) move.type = game.GetType();
        if (game.IsEnabled() != copy.IsEnabled()) move.enabled = game.IsEnabled();
        std::vector<const b2Fixture*> fixtures = fixturesOf(game);
        // Compares which fixtures the body has, by address and in order, not their settings.
        if (fixtures != fixtures_[i]) {
            Fitting fitting;
            for (const b2Fixture* f : fixtures) {
                std::optional<FixtureCopy> copied = copyOf(*f);
                if (!copied) {
                    ended = true;
                    // Drops the half-filled entry. The copy may already have taken some of its
                    // moves, but once ended is set it is not stepped again.
                    steps.pop_back();
                    return;
                }
                fitting.fixtures.push_back(*std::move(copied));
            }
            game.GetMassData(&fitting.mass);
            move.refit = std::move(fitting);
            fixtures_[i] = std::move(fixtures);
        }
        // The copy has just taken its own step, so a body that plain Box2D brings to the same
        // place needs no move.
        if (!samePlace(game.GetTransform(), copy.GetTransform())) move.placed = game.GetTransform();
        if (game.GetLinearVelocity() != copy.GetLinearVelocity())
            move.velocity = game.GetLinearVelocity();
        if (move.type || move.enabled || move.refit || move.placed || move.velocity) {
            // Applied before the move is handed to the list, as std::move would leave it without
            // its fixtures.
            move.applyTo(copy);
            moves.push_back(std::move(move));
        }
    }
}

// Keeps references to both arguments, so they must outlive the replay.
MotionReplay::MotionReplay(const b2World& start, const std::vector<StepMoves>& steps)
    : start_(start), steps_(steps) {
    reset();
}

void MotionReplay::reset() {
    world_ = plainCopy(start_);
    // Fetched again because the old pointers died with the old world.
    bodies_ = bodiesOf(*world_);
    next_ = 0;
}

// Call it only while atEnd() is false: next_ is used unchecked, and starting over is left to the
// caller's reset().
void MotionReplay::step() {
    for (const Move& m : steps_[next_]) m.applyTo(*bodies_[m.body]);
    world_->Step(kStep, kVelocityIterations, kPositionIterations);
    ++next_;
}

}  // namespace bench
