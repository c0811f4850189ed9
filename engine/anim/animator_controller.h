#pragma once

// The data of an animation controller: parameters, states, transitions and clips, read
// from a JSON file under content/anim (format in docs/animation.md). A controller is
// immutable once loaded and shared by every Animator that names it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

class ContentFiles;

enum class AnimParamType { Float, Trigger };

struct AnimParamDecl {
    std::string name;
    AnimParamType type = AnimParamType::Float;
    float defaultValue = 0.0f;  ///< Float only
};

/// One keyframe of a track. Which member counts depends on the track's property.
struct AnimKey {
    float time = 0.0f;  ///< seconds from the clip's start
    std::int32_t frame = 0;
    bool flag = false;  ///< "enabled" / "trigger" / "active"
    Vec2 position;      ///< local position, units
};

/// What a track drives on its target entity.
enum class AnimProperty {
    /// int field "frame" of every "SpriteRenderer" on the target and below it, active or
    /// not, so that whichever skin child is shown animates (held until the next key)
    Frame,
    Position,  ///< the target's local x y (linear between keys; z is kept)
    Enabled,   ///< bool field "enabled" of every collider (class "...Collider2D") on the target
    Trigger,   ///< bool field "isTrigger" of every collider on the target
    Active,    ///< Entity::setActive of the target (held until the next key)
};

struct AnimTrack {
    std::string target;  ///< path below the animator's entity ("" = the entity itself)
    AnimProperty property = AnimProperty::Frame;
    std::vector<AnimKey> keys;  ///< sorted by time
};

/// A registered method called on a component of the animator's own entity.
struct AnimEvent {
    float time = 0.0f;
    std::string method;
    std::string component;  ///< class name; empty: the first component that has the method
    std::optional<std::int32_t> argument;
};

struct AnimClip {
    std::string name;
    float length = 0.0f;  ///< seconds, > 0
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;  ///< sorted by time
};

enum class AnimCompare { Greater, Less, TriggerSet };

struct AnimCondition {
    int param = -1;  ///< index into AnimatorController::parameters
    AnimCompare compare = AnimCompare::Greater;
    float threshold = 0.0f;
};

struct AnimTransition {
    int from = -1;  ///< state index; -1: any state other than `to`
    int to = -1;
    /// Also requires the current state's clip to have played to its end once.
    bool exitTime = false;
    std::vector<AnimCondition> conditions;  ///< all must hold
};

struct AnimState {
    std::string name;
    int clip = -1;  ///< index into clips, -1: none (the state only waits)
    float speed = 1.0f;
};

struct AnimatorController {
    std::filesystem::path file;
    std::vector<AnimParamDecl> parameters;
    std::vector<AnimClip> clips;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;  ///< checked in file order
    int entryState = 0;
    /// No clip fires events or drives anything but sprite frames: it changes only looks.
    bool looksOnly = false;

    int findParameter(std::string_view name) const;
    int findState(std::string_view name) const;

    /// Reads and checks a controller file at a content path. Throws LoadError
    /// "<file>: <place>: <fault>".
    static std::shared_ptr<const AnimatorController> load(const ContentFiles& content,
                                                          std::string_view path);
    /// As load, but parses each file once per process (keyed by its content root, made
    /// absolute, and path).
    static std::shared_ptr<const AnimatorController> cached(const ContentFiles& content,
                                                            std::string_view path);
};

}  // namespace engine
