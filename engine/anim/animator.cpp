/*
 * Runs a state machine of animation clips on an entity. onStart loads the controller and enters
 * its entry state; each update then takes at most one transition and moves the state's clip time
 * on, which fires the events passed and writes the tracks to their targets. The game steers it
 * through named parameters, which may be set before the start and which conditions read by slot. A
 * state that nothing leads out of may sleep while out of sight and make up the time later. Without
 * a loaded controller data_ stays null and updates do nothing.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/log.h"
#include "engine/time.h"
#include "engine/world.h"

namespace engine {

SB_REGISTER(Animator)

void Animator::describe(Reflect<Animator>& r) { r.field("controller", &Animator::controller); }

namespace {

// Loops a huge step may cross in one frame before the rest is skipped.
constexpr int kMaxLoopsPerUpdate = 64;

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

const char* typeWord(AnimParamType type) {
    return type == AnimParamType::Float ? "float" : "trigger";
}

// Needs at least one key, and keys in time order. Outside their range the nearest end key holds.
Vec2 samplePosition(const AnimTrack& track, float time) {
    const auto& keys = track.keys;
    if (time <= keys.front().time) return keys.front().position;
    if (time >= keys.back().time) return keys.back().position;  // exactly, at the clip's end
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time > keys[i].time) continue;
        const AnimKey& a = keys[i - 1];
        const AnimKey& b = keys[i];
        float span = b.time - a.time;
        // With keys at 1 s (x = 0) and 3 s (x = 10), time 1.5 gives f = 0.25 and x = 2.5. A zero
        // span takes the later key instead of dividing by zero.
        float f = span > 0.0f ? (time - a.time) / span : 1.0f;
        return {a.position.x + (b.position.x - a.position.x) * f,
                a.position.y + (b.position.y - a.position.y) * f};
    }
    return keys.back().position;
}

// The last key at or before `time`, or -1.
int stepIndex(const AnimTrack& track, float time) {
    // Stops at the first later key, so keys must be in time order. With keys at 0, 0.2 and 0.4,
    // time 0.3 gives 1.
    int index = -1;
    for (std::size_t i = 0; i < track.keys.size() && track.keys[i].time <= time; ++i)
        index = static_cast<int>(i);
    return index;
}

}  // namespace

// --- Parameters ------------------------------------------------------------------

const Animator::Param* Animator::find(std::string_view name) const {
    for (const auto& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

// Finds the parameter or adds it, its type fixed by this first use. The pointer is good until
// params_ next grows, so use it at once. Asking for the other type warns and gives null, which the
// setters treat as nothing to do.
Animator::Param* Animator::use(std::string_view name, AnimParamType type) {
    auto* p = const_cast<Param*>(find(name));
    if (!p) {
        params_.push_back({std::string(name), {type, 0.0f, false}});
        return &params_.back();
    }
    if (p->value.type != type) {
        warnOnce("parameter \"" + std::string(name) + "\" is a " + typeWord(p->value.type) +
                 ", not a " + typeWord(type));
        return nullptr;
    }
    return p;
}

void Animator::setFloat(std::string_view name, float value) {
    if (Param* p = use(name, AnimParamType::Float)) p->value.value = value;
}

float Animator::getFloat(std::string_view name) const {
    const Param* p = find(name);
    // An unknown name or a trigger reads as 0, and reading does not create the parameter.
    return p && p->value.type == AnimParamType::Float ? p->value.value : 0.0f;
}

void Animator::setTrigger(std::string_view name) {
    // Stays set until a transition that tests it is taken or resetTrigger clears it.
    if (Param* p = use(name, AnimParamType::Trigger)) p->value.triggerSet = true;
}

void Animator::resetTrigger(std::string_view name) {
    if (Param* p = use(name, AnimParamType::Trigger)) p->value.triggerSet = false;
}

bool Animator::isTriggerSet(std::string_view name) const {
    const Param* p = find(name);
    return p && p->value.type == AnimParamType::Trigger && p->value.triggerSet;
}

std::optional<Animator::ParamValue> Animator::parameter(std::string_view name) const {
    const Param* p = find(name);
    return p ? std::optional<ParamValue>(p->value) : std::nullopt;
}

std::string Animator::currentState() const {
    // Empty before the start and when no controller could be loaded.
    return data_ && state_ >= 0 ? data_->states[state_].name : std::string();
}

void Animator::setController(std::string path) {
    // The path is read once, in onStart, so a later change would have no effect. The check is
    // absent where NDEBUG is defined.
    assert(!started() && "set the controller before the animator starts");
    controller = std::move(path);
}

// --- Running -----------------------------------------------------------------------

void Animator::onStart() {
    loadController();
    if (data_) enterState(data_->entryState);
}

void Animator::loadController() {
    if (controller.empty()) return;
    try {
        data_ = AnimatorController::cached(world().content(), controller);
    } catch (const LoadError& e) {
        log(e.what());
        return;
    }
    // Declared parameters join those the game may already have set before the start.
    for (const auto& decl : data_->parameters) {
        // Has to be asked before use(), which creates the parameter. A speed the game set to 3
        // beforehand stays 3; one it did not set gets the declared default.
        bool setBefore = find(decl.name) != nullptr;
        Param* p = use(decl.name, decl.type);
        if (!p) {
            data_.reset();  // a parameter of the wrong type would make conditions lie
            return;
        }
        if (!setBefore) p->value.value = decl.defaultValue;
    }
    // Conditions name parameters by their place in the controller's list, which can differ from
    // the place in params_. If the game set x first and the controller declares a and b, params_
    // is x, a, b and the slots are 1 and 2. Indexes are kept rather than pointers, because a
    // parameter added later may move the vector's storage.
    declaredSlot_.clear();
    for (const auto& decl : data_->parameters)
        declaredSlot_.push_back(static_cast<std::size_t>(find(decl.name) - params_.data()));
}

void Animator::onUpdate() {
    // A paused game (time scale 0) leaves the animation exactly as it is.
    const float dt = Time::deltaTime();
    if (!data_ || dt <= 0.0f) return;
    const float step = dt * data_->states[state_].speed;
    if (looksOnly_) {
        if (sleptAt_) {
            // Back in sight: the time it slept is played at once.
            const double slept = world().gameTime() - *std::exchange(sleptAt_, std::nullopt);
            // Slept time is game time, so it is scaled by the state's speed, just as dt was for
            // step. Returning without a look at the transitions loses nothing: looksOnly_ means
            // none applies here.
            catchUp(slept * data_->states[state_].speed + step);
            return;
        }
        // Far from the views it leaves the update pass until it may be seen: the area
        // noted reaches a whole view further than is shown.
        const Vec3 at = entity().position();
        if (!world().mayBeSeen({at.x, at.y})) {
            sleptAt_ = world().gameTime();
            world().skipUpdatesWhileUnseen(*this);
            return;
        }
    }
    // The first transition that fits wins, so their order in the controller is their priority.
    for (const auto& t : data_->transitions) {
        // A negative from means from any state, except the one the transition leads to; otherwise
        // it would restart its own target on each update while its conditions hold.
        bool fromHere = t.from >= 0 ? t.from == state_ : t.to != state_;
        if (!fromHere || (t.exitTime && !clipEnded_) || !conditionsHold(t)) continue;
        takeTransition(t);
        break;
    }
    // Runs after a transition too, so the new state already moves in the frame it is entered.
    advance(step);
}

void Animator::catchUp(double owed) {
    const AnimState& s = data_->states[state_];
    if (s.clip < 0) return;
    const AnimClip& clip = data_->clips[s.clip];
    // One clip length is enough to reach the end from anywhere in the clip, where advance stops
    // anyway.
    if (!clip.loop) return advance(static_cast<float>(std::min<double>(owed, clip.length)));
    // Whole cycles of a looping clip change nothing it shows (it fires no events).
    const double total = stateTime_ + owed;
    // Set here because the shortened step below may not cross the clip's end itself.
    if (total >= clip.length) clipEnded_ = true;
    // The step from the present phase to the final one. With length 2, state time 1.5 and 5.2
    // owed, the total 6.7 has phase 0.7; 0.7 - 1.5 = -0.8, plus 2 is 1.2, and advancing by that
    // wraps to 0.7.
    double rest = std::fmod(total, static_cast<double>(clip.length)) - stateTime_;
    if (rest < 0.0) rest += clip.length;
    advance(static_cast<float>(rest));
}

// All conditions must hold, so an empty list does at once. Both comparisons are strict: a value
// equal to the threshold passes neither.
bool Animator::conditionsHold(const AnimTransition& t) const {
    for (const auto& c : t.conditions) {
        const ParamValue& v = params_[declaredSlot_[c.param]].value;
        bool holds = c.compare == AnimCompare::Greater ? v.value > c.threshold
                     : c.compare == AnimCompare::Less  ? v.value < c.threshold
                                                       : v.triggerSet;
        if (!holds) return false;
    }
    return true;
}

void Animator::takeTransition(const AnimTransition& t) {
    // Triggers are used up here rather than when tested, so one whose transition fails on another
    // condition stays set. They are cleared before the new state is entered, since its events at
    // time 0 may set them again.
    for (const auto& c : t.conditions)
        if (c.compare == AnimCompare::TriggerSet)
            params_[declaredSlot_[c.param]].value.triggerSet = false;
    enterState(t.to);
}

void Animator::enterState(int state) {
    state_ = state;
    stateTime_ = 0.0f;
    sleptAt_.reset();
    // Sleeping is allowed where no transition leaves this state or applies from any state;
    // otherwise an unseen animator could miss a change of state.
    looksOnly_ =
        data_->looksOnly &&
        std::none_of(data_->transitions.begin(), data_->transitions.end(),
                     [&](const AnimTransition& t) { return t.from == state || t.from < 0; });
    const AnimState& s = data_->states[state];
    clipEnded_ = s.clip < 0;  // a state without a clip has nothing to wait for
    if (s.clip < 0) return;
    const AnimClip& clip = data_->clips[s.clip];
    // -1 matches no key, so each step track writes its current key on entry even if the last state
    // left off at the same index.
    appliedKey_.assign(clip.tracks.size(), -1);
    applyTracks(clip, 0.0f);
    // The lower bound is exclusive, so -1 lets events at exactly 0 fire; a range from 0 to 0 would
    // be empty.
    fireEvents(clip, -1.0, 0.0);
}

void Animator::advance(float dt) {
    const AnimState& s = data_->states[state_];
    if (s.clip < 0 || dt <= 0.0f) return;
    const AnimClip& clip = data_->clips[s.clip];
    double before = stateTime_;
    double after = before + dt;
    if (!clip.loop) {
        // Once the clip has reached its end, both bounds are equal and no event fires again.
        fireEvents(clip, before, std::min<double>(after, clip.length));
        stateTime_ = static_cast<float>(std::min<double>(after, clip.length));
        clipEnded_ = clipEnded_ || after >= clip.length;
        applyTracks(clip, stateTime_);
        return;
    }
    // Looping: events fire in every cycle the step crosses (an event at 0 again at each
    // wrap); the state's time stays within one cycle.
    after = std::min(after, before + kMaxLoopsPerUpdate * static_cast<double>(clip.length));
    // With length 1, a step from 0.9 to 1.2 fires an event at 0 as 1.0 and one at 0.1 as 1.1, then
    // leaves the state's time at 0.2. A capped step covers whole cycles and so ends at the phase
    // it began.
    fireEvents(clip, before, after);
    // Stays set through later cycles until a state is entered, so an exit-time transition may go
    // at any time after the first full pass.
    if (after >= clip.length) clipEnded_ = true;
    stateTime_ = static_cast<float>(std::fmod(after, static_cast<double>(clip.length)));
    applyTracks(clip, stateTime_);
}

// Fires the events at clip times in (after, upTo], unrolling loops: `upTo` may pass
// the clip's length when it loops.
void Animator::fireEvents(const AnimClip& clip, double after, double upTo) {
    if (clip.events.empty()) return;
    const double length = clip.length;
    // Begins with the cycle that holds the lower bound: length 2 and after = 5 start at 4. The
    // upper test includes equality, so that a step ending exactly on a wrap still fires the events
    // at 0.
    for (double cycle = after < 0.0 ? 0.0 : std::floor(after / length) * length; cycle <= upTo;
         cycle += length) {
        for (const auto& e : clip.events) {
            double t = cycle + e.time;
            // Open below and closed above: an event on the border of two steps belongs to the
            // first.
            if (t > after && t <= upTo) fire(e);
        }
        if (!clip.loop) break;
    }
}

void Animator::applyTracks(const AnimClip& clip, float time) {
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const AnimTrack& track = clip.tracks[i];
        Entity* target = targetOf(track);
        // The key is not marked as applied, so it is written once the target exists.
        if (!target) continue;
        if (track.property == AnimProperty::Position) {
            Vec2 p = samplePosition(track, time);
            Vec3 local = target->localPosition();
            // Keeps the target's own z and skips the call when nothing moved.
            if (local.x != p.x || local.y != p.y) target->setLocalPosition({p.x, p.y, local.z});
            continue;
        }
        int index = stepIndex(track, time);
        // Before the first key the target is left alone. After that a key is written when the
        // index changes, not on each update, so what other code sets in between stands until the
        // next key.
        if (index < 0 || index == appliedKey_[i]) continue;
        appliedKey_[i] = index;
        applyStep(track, track.keys[index], *target);
    }
}

void Animator::applyStep(const AnimTrack& track, const AnimKey& key, Entity& target) {
    switch (track.property) {
        case AnimProperty::Frame:
            if (setFrames(target, key.frame) == 0)
                warnOnce("\"" + target.name() + "\" has no SpriteRenderer to set a frame on");
            return;
        case AnimProperty::Enabled:
        case AnimProperty::Trigger: {
            const char* fieldName =
                track.property == AnimProperty::Enabled ? "enabled" : "isTrigger";
            bool any = false;
            for (const auto& c : target.components()) {
                const ClassInfo& info = c->classInfo();
                const FieldInfo* flag = info.field(fieldName);
                // Works through reflection: any component whose class name ends in Collider2D and
                // has the flag as a bool is switched, and an entity may have several.
                if (!endsWith(info.name, "Collider2D") || !flag || flag->kind != FieldKind::Bool)
                    continue;
                flag->set(*c, FieldValue(key.flag));
                any = true;
            }
            if (!any) warnOnce("\"" + target.name() + "\" has no collider to switch");
            return;
        }
        case AnimProperty::Active:
            target.setActive(key.flag);
            return;
        case AnimProperty::Position:
            return;  // sampled every update in applyTracks
    }
}

// Inactive sprites get the frame too: a skin switched on later shows the pose at once.
int Animator::setFrames(Entity& target, std::int32_t frame) {
    // Classes register before main, so the look-up by name is done once.
    static const ClassInfo* const spriteClass = Registry::instance().find("SpriteRenderer");
    int count = 0;
    if (Component* sprite = spriteClass ? target.getByClass(*spriteClass) : nullptr) {
        // The field is looked up by name, so its kind is checked before an int is written to it.
        const FieldInfo* field = sprite->classInfo().field("frame");
        if (field && field->kind == FieldKind::Int) {
            field->set(*sprite, FieldValue(frame));
            ++count;
        }
    }
    // Goes down the whole subtree. The sum tells applyStep whether any sprite took the frame; zero
    // makes it warn.
    for (Entity* child : target.children()) count += setFrames(*child, frame);
    return count;
}

Entity* Animator::targetOf(const AnimTrack& track) {
    if (track.target.empty()) return &entity();
    // Looked up by name each time, so a child added or replaced while the clip plays is found.
    Entity* target = entity().find(track.target);
    if (!target) warnOnce("no child \"" + track.target + "\" to animate");
    return target;
}

void Animator::fire(const AnimEvent& event) {
    for (const auto& c : entity().components()) {
        const ClassInfo& info = c->classInfo();
        // An event that names no component goes to the first one that has the method.
        if (!event.component.empty() && info.name != event.component) continue;
        const MethodInfo* method = info.method(event.method);
        if (!method) continue;
        method->call(*c, event.argument.value_or(0));
        // One receiver per event. Leaving at once also avoids walking on through a component list
        // the call may have changed.
        return;
    }
    warnOnce("no component" + (event.component.empty() ? std::string() : " " + event.component) +
             " with a method \"" + event.method + "\" for an animation event");
}

void Animator::warnOnce(const std::string& text) {
    // Matches the whole text, so each missing child or method is reported once instead of on each
    // update.
    if (std::find(warned_.begin(), warned_.end(), text) != warned_.end()) return;
    warned_.push_back(text);
    log("Animator on \"" + entity().name() + "\": " + text);
}

}  // namespace engine
