#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/reflect.h"

namespace engine {

/// An animation state machine on an entity. Its controller (field "controller", a path
/// relative to content/, e.g. "anim/hero.json") holds float and trigger parameters,
/// states with clips, and transitions on conditions; see docs/animation.md.
///
/// Every frame it takes the first transition whose conditions hold (consuming the
/// triggers it tested), then advances the current clip by Time::deltaTime(); a frame
/// step of 0 (time scale 0) changes nothing. A state that only sets sprite frames and that
/// no transition leaves is not played far from every view: it catches up when it may be
/// seen again (World::mayBeSeen). Clips drive sprite frames (of every sprite
/// under a path), child positions, colliders' enabled and trigger flags, active switches,
/// and events (registered methods of the entity's components).
///
/// Parameters work without a controller too: a name used first by setFloat becomes a
/// float, by setTrigger a trigger. Using a name as the other kind is logged once.
class Animator final : public Component {
    SB_COMPONENT(Animator)
public:
    /// A parameter's current value, for the console and tests.
    struct ParamValue {
        AnimParamType type;
        float value;      ///< Float
        bool triggerSet;  ///< Trigger
    };

    void setFloat(std::string_view name, float value);
    /// 0 for a name never set nor declared.
    float getFloat(std::string_view name) const;
    /// The trigger stays set until a transition that tests it is taken, or resetTrigger.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    /// The parameter, or nullopt when the name is neither declared nor ever set.
    std::optional<ParamValue> parameter(std::string_view name) const;

    /// The current state's name; empty without a controller or before the first frame.
    std::string currentState() const;
    /// Clip seconds played in the current state (scaled by the state's speed), held at
    /// the clip's length once a clip ends, within one cycle for a looping clip.
    float stateTime() const { return stateTime_; }

    /// The controller file, relative to content/. Read when the animator starts.
    void setController(std::string path);
    /// The controller in use, or nullptr (none set, or it failed to load: logged).
    const AnimatorController* controllerData() const { return data_.get(); }

    void onStart() override;
    void onUpdate() override;

private:
    struct Param {
        std::string name;
        ParamValue value;
    };
    const Param* find(std::string_view name) const;
    /// The parameter of that name and type, made on first use; nullptr (logged once)
    /// when the name is in use as the other type.
    Param* use(std::string_view name, AnimParamType type);

    void loadController();
    bool conditionsHold(const AnimTransition& t) const;
    void takeTransition(const AnimTransition& t);
    void enterState(int state);
    void advance(float dt);
    /// Plays `owed` seconds of the current state at once, as a looks-only state may.
    void catchUp(double owed);
    void fireEvents(const AnimClip& clip, double after, double upTo);
    void applyTracks(const AnimClip& clip, float time);
    void applyStep(const AnimTrack& track, const AnimKey& key, Entity& target);
    /// Sets the frame of every SpriteRenderer at and below `target`; how many were set.
    static int setFrames(Entity& target, std::int32_t frame);
    void fire(const AnimEvent& event);
    Entity* targetOf(const AnimTrack& track);
    void warnOnce(const std::string& text);

    std::string controller;  // registered field

    std::shared_ptr<const AnimatorController> data_;
    std::vector<Param> params_;
    /// For each declared parameter of the controller, its slot in params_.
    std::vector<std::size_t> declaredSlot_;
    int state_ = -1;
    float stateTime_ = 0.0f;
    /// The current state changes nothing but sprite frames and no transition leaves it:
    /// far from every view (World::mayBeSeen) it sleeps out of the update pass, and
    /// plays the time it slept when it may be seen again, so it resumes where it would
    /// have been.
    bool looksOnly_ = false;
    std::optional<double> sleptAt_;  ///< game time it fell asleep at
    bool clipEnded_ = false;
    /// Per track of the current clip: the key last applied (-1: none yet).
    std::vector<int> appliedKey_;
    std::vector<std::string> warned_;
};

}  // namespace engine
