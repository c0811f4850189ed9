/*
 * Keeps a tree of entities and passes changes down it to their components. World position and
 * scale are worked out by walking up the parents on each call, not cached, so moving a parent
 * writes nothing to its descendants and only sends them onTransformChanged. Changes of flag or
 * parent note the active state first, make the edit, call the world's activationChanged, and then
 * let notifyActivation compare the two states.
 */
#include "engine/entity.h"

#include <algorithm>
#include <cassert>

#include "engine/component.h"
#include "engine/reflect.h"
#include "engine/world.h"

namespace engine {

Entity::Entity(World& world, std::string name, std::uint64_t serial)
    : world_(&world), name_(std::move(name)), serial_(serial) {}

// Defined here, where Component is a complete type, because destroying the unique_ptrs in
// components_ needs it.
Entity::~Entity() = default;

void Entity::setLayer(int layer) {
    assert(layer >= 0 && layer < 32 && "layers are 0-31");
    layer_ = layer;
}

bool Entity::activeInHierarchy() const {
    for (const Entity* e = this; e; e = e->parent_)
        if (!e->activeSelf_) return false;
    return true;
}

void Entity::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Must be taken before the flag flips; afterwards the old state can no longer be worked out.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    world_->activationChanged();
    notifyActivation(wasActive);
}

// Tells the subtree's components about a change of activeInHierarchy; `wasActive` is
// this entity's state before the change (descendants follow it).
void Entity::notifyActivation(bool wasActive) {
    const bool isActive = activeInHierarchy();
    // Entities of a scene still being built are told at World::endBuild.
    if (wasActive == isActive || removed_ || world_->isBuilding(*this)) return;
    // Parents are told before their children. The walk goes by index because push_back may
    // reallocate the vector and invalidate iterators.
    std::vector<Entity*> subtree{this};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        Entity* e = subtree[i];
        // Skipping here also leaves out its children, since they are queued only further down.
        if (e != this && !e->activeSelf_) continue;  // stays inactive either way
        for (auto& c : e->components_) {
            if (isActive)
                c->onActivate();
            else
                c->onDeactivate();
        }
        // Runs after this entity's onActivate calls and before its children's, the same order as
        // in attach.
        if (isActive) world_->createComponents(*e);
        for (Entity* child : e->children_) subtree.push_back(child);
    }
}

void Entity::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    for (auto& c : components_) c->onTransformChanged();
    for (Entity* child : children_) child->parentMoved();
}

void Entity::parentMoved() {
    for (auto& c : components_) c->onTransformChanged();
    for (Entity* child : children_) child->parentMoved();
}

void Entity::parentChanged() {
    for (auto& c : components_) c->onParentChanged();
    for (Entity* child : children_) child->parentChanged();
}

void Entity::setPositionQuietly(Vec3 p) {
    if (!parent_) {
        localPosition_ = p;
        return;
    }
    const Vec3 pp = parent_->position();
    const Vec3 ps = parent_->worldScale();
    // Inverse of position() on one axis: with the parent at 10 and scale 2, world 16 becomes local
    // 3. At scale 0 every local value lands on the parent's origin, so 0 is used instead of
    // dividing.
    auto local = [](float world, float origin, float scale) {
        return scale != 0.0f ? (world - origin) / scale : 0.0f;
    };
    localPosition_ = {local(p.x, pp.x, ps.x), local(p.y, pp.y, ps.y), local(p.z, pp.z, ps.z)};
}

void Entity::setLocalScale(Vec3 s) {
    localScale_ = s;
    for (auto& c : components_) c->onTransformChanged();
    for (Entity* child : children_) child->parentMoved();
}

Vec3 Entity::position() const {
    if (!parent_) return localPosition_;
    const Vec3 pp = parent_->position();
    const Vec3 ps = parent_->worldScale();
    return {pp.x + ps.x * localPosition_.x, pp.y + ps.y * localPosition_.y,
            pp.z + ps.z * localPosition_.z};
}

void Entity::setPosition(Vec3 p) {
    if (!parent_) {
        setLocalPosition(p);
        return;
    }
    const Vec3 pp = parent_->position();
    const Vec3 ps = parent_->worldScale();
    auto local = [](float world, float origin, float scale) {
        return scale != 0.0f ? (world - origin) / scale : 0.0f;
    };
    // Goes through setLocalPosition so the components of the whole subtree hear of the move,
    // unlike setPositionQuietly.
    setLocalPosition({local(p.x, pp.x, ps.x), local(p.y, pp.y, ps.y), local(p.z, pp.z, ps.z)});
}

Vec3 Entity::worldScale() const {
    if (!parent_) return localScale_;
    const Vec3 ps = parent_->worldScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

void Entity::setParent(Entity* parent) {
    assert(parent != this && "an entity cannot be its own parent");
    // Read through the old parent, since the new one may differ in being active.
    const bool wasActive = activeInHierarchy();
    if (parent_) {
        auto& siblings = parent_->children_;
        // Setting the same parent again therefore moves this entity to the end of the children,
        // which can change what child() finds first.
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    world_->activationChanged();
    parentChanged();
    // The local position is kept, so the world position may have changed with the new parent.
    parentMoved();
    notifyActivation(wasActive);
}

Entity* Entity::child(std::string_view name) const {
    for (Entity* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

Entity* Entity::find(std::string_view path) const {
    const Entity* at = this;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // ".." climbs, so "../Body" finds a sibling; empty and "." parts stay put, so a leading
        // '/' does not start from the root. An empty path returns this entity, and a missing name
        // or parent ends the loop with nullptr.
        if (part == "..")
            at = at->parent_;
        else if (!part.empty() && part != ".")
            at = at->child(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Entity*>(at);
}

Component& Entity::attach(std::unique_ptr<Component> component) {
    assert(component && !component->entity_ && "attach a new component once");
    component->entity_ = this;
    component->hooks_ = component->classInfo().frameHooks;
    // Taken before the move below, which leaves `component` empty.
    Component& ref = *component;
    components_.push_back(std::move(component));
    world_->componentAttached(*this, ref);
    if (activeInHierarchy() && !world_->isBuilding(*this)) {
        ref.onActivate();
        world_->createComponents(*this);
    }
    return ref;
}

Component* Entity::getByClassName(std::string_view className) const {
    const ClassInfo* info = Registry::instance().find(className);
    // A name that is not registered gives nullptr, as does a class this entity has no component
    // of.
    return info ? getByClass(*info) : nullptr;
}

Component* Entity::getByClass(const ClassInfo& info) const {
    for (auto& c : components_)
        if (info.isInstance(*c)) return c.get();
    return nullptr;
}

}  // namespace engine
