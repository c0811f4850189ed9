#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"

namespace engine {

class World;
class Component;
struct ClassInfo;

/// Whether the class record tells T's objects apart exactly: T is final and declares
/// classInfo itself (SB_COMPONENT), so no other class answers with T's record.
template <class T>
constexpr bool kExactClass = [] {
    if constexpr (std::is_final_v<T> && requires {
                      &T::staticClassInfo;
                      &T::classInfo;
                  })
        return std::is_same_v<decltype(&T::classInfo), const ClassInfo& (T::*)() const>;
    return false;
}();

/// An object of a scene: name, tag, layer, active flag, a 2D transform (with z and a
/// parent) and an ordered list of components. Entities are owned by their World and
/// made with World::createEntity, instantiate or the scene loader; hold them through
/// Handle<Entity>, never by raw pointer across frames.
class Entity final : public std::enable_shared_from_this<Entity> {
public:
    Entity(World& world, std::string name, std::uint64_t serial);
    ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    World& world() const { return *world_; }
    /// Creation order number; lower means created earlier.
    std::uint64_t serial() const { return serial_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    /// 0-31; also the collision category of the entity's colliders.
    int layer() const { return layer_; }
    void setLayer(int layer);

    /// The entity's own flag.
    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor: only then it gets calls and takes part in physics.
    bool activeInHierarchy() const;
    /// Activates or deactivates; components are told through onActivate/onDeactivate
    /// and onCreate runs the first time the entity becomes active.
    void setActive(bool active);

    /// Marked for removal (destroy called and due): gets no more calls.
    bool markedForRemoval() const { return marked_; }
    /// Removed from the world; handles read empty.
    bool removed() const { return removed_; }

    // Transform. World position of a child = parent world position + parent world
    // scale * local position, per axis.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    Vec3 position() const;
    /// Sets the world position (a body on this entity is teleported).
    void setPosition(Vec3 p);
    Vec3 worldScale() const;
    /// Physics only: takes the world position from a body without telling components.
    void setPositionQuietly(Vec3 p);
    void setLocalPositionQuietly(Vec3 p) { localPosition_ = p; }

    Entity* parent() const { return parent_; }
    const std::vector<Entity*>& children() const { return children_; }
    /// Re-parents, keeping the local position as it is.
    void setParent(Entity* parent);
    /// The first child with this name, or nullptr.
    Entity* child(std::string_view name) const;
    /// Finds a descendant by a '/'-separated path of names ("GroundCheck", "Body/Arm").
    Entity* find(std::string_view path) const;

    // Components.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    /// Adds a component made elsewhere (scene loader, instantiate).
    Component& attach(std::unique_ptr<Component> component);
    template <class T>
    T* get() const {
        if constexpr (kExactClass<T>) {
            // A final registered class is found by its class record: a dynamic_cast per
            // component is the bulk of a frame's cost with a HUD's worth of elements.
            using Base = std::conditional_t<sizeof(T) != 0, Component, void>;
            const auto& info = T::staticClassInfo();
            for (auto& c : components_)
                if (&static_cast<const Base&>(*c).classInfo() == &info)
                    return static_cast<T*>(c.get());
        } else {
            for (auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    /// This entity's first component of type T, else the first in its descendants.
    template <class T>
    T* getInChildren() const {
        if (auto* t = get<T>()) return t;
        for (auto* child : children_)
            if (auto* t = child->getInChildren<T>()) return t;
        return nullptr;
    }
    /// The first component registered under this class name (or derived from it).
    Component* getByClassName(std::string_view className) const;
    /// The first component of the class (or derived from it).
    Component* getByClass(const ClassInfo& info) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    EntityHandle handle() { return EntityHandle(this); }

private:
    friend class World;
    void notifyActivation(bool wasActive);
    void parentMoved();
    void parentChanged();

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool marked_ = false;
    bool removed_ = false;
    bool keptAcrossLoads_ = false;
    std::uint64_t serial_;
    Vec3 localPosition_;
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    Entity* parent_ = nullptr;
    std::vector<Entity*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
Handle<T>::Handle(T* target) : target_(target) {
    if (!target) return;
    if constexpr (std::is_same_v<T, Entity>) {
        owner_ = target->weak_from_this();
    } else {
        owner_ = target->entity().weak_from_this();
    }
}

template <class T>
T* Handle<T>::get() const {
    // The game runs on one thread, so a live owner cannot go between the test and the
    // read; expired() spares the atomic count changes of lock() on every read.
    if (!target_ || owner_.expired()) return nullptr;
    const Entity* owner;
    if constexpr (std::is_same_v<T, Entity>)
        owner = target_;
    else
        owner = &target_->entity();
    return owner->removed() ? nullptr : target_;
}

}  // namespace engine
