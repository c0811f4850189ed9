#pragma once

#include <string_view>
#include <type_traits>

#include "engine/entity.h"
#include "engine/routine.h"

namespace engine {

class Collider2D;
class World;
struct ClassInfo;
class Component;

/// Which per-frame calls a class has its own code for: the passes skip the others.
struct FrameHooks {
    bool update = true;
    bool fixedUpdate = true;
};

/// Whether a hook named through a class is that class's own (or a base's below
/// Component), rather than Component's empty one.
template <class Owner>
constexpr bool overrides(void (Owner::*)()) {
    return !std::is_same_v<Owner, Component>;
}

/// Base of every behaviour attached to an entity. The World calls the hooks in the
/// frame order of docs/engine.md; an entity that is inactive (itself or an ancestor)
/// or marked for removal gets no calls. Declare a concrete component with
/// SB_COMPONENT(Class) in its header and register it with SB_REGISTER(Class) in its
/// .cpp (see engine/reflect.h).
class Component {
public:
    virtual ~Component() = default;

    Entity& entity() const { return *entity_; }
    World& world() const { return entity_->world(); }
    /// The registered class (name, fields, methods).
    virtual const ClassInfo& classInfo() const = 0;

    /// When the entity is first active (at scene load or instantiation).
    virtual void onCreate() {}
    /// Once, before the first fixed step or frame call, after all onCreate of its load.
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onFixedUpdate() {}
    virtual void onTriggerEnter(Collider2D& /*other*/) {}
    virtual void onTriggerExit(Collider2D& /*other*/) {}

    /// Engine-side hooks for built-in components (colliders, music, UI): the entity
    /// became active or inactive in the hierarchy (also at creation and removal).
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    /// Engine-side hook: this entity's world position or scale changed (set directly,
    /// or through an ancestor). Not called when physics moves a body's entity.
    virtual void onTransformChanged() {}
    /// Engine-side hook: this entity or an ancestor got another parent. Comes before
    /// the onTransformChanged of the same change.
    virtual void onParentChanged() {}

    /// Runs the registered method `method` after `delaySeconds` of game time.
    void invoke(std::string_view method, float delaySeconds);
    /// Starts a routine made by a call; it runs up to its first wait at once and ends
    /// with this component.
    void startRoutine(Routine routine);

    bool created() const { return created_; }
    bool started() const { return started_; }

private:
    friend class Entity;
    friend class World;
    Entity* entity_ = nullptr;
    bool created_ = false;
    bool started_ = false;
    FrameHooks hooks_;  ///< from the class, when attached
};

}  // namespace engine
