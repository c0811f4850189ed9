#pragma once

#include <memory>
#include <type_traits>

namespace engine {

class Entity;
class Component;

/// A non-owning reference to an entity or to a component of one. It reads as empty
/// once the entity is removed from the world (at the end of the frame it was
/// destroyed in), so no pointer outlives what it points at.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target);  // defined in entity.h

    /// The target, or nullptr when it was never set or has been removed.
    T* get() const;
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Handle(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }

    /// The entity the target lives on (the target itself for an entity handle).
    std::weak_ptr<Entity> owner() const { return owner_; }

private:
    std::weak_ptr<Entity> owner_;
    T* target_ = nullptr;
};

using EntityHandle = Handle<Entity>;

}  // namespace engine
