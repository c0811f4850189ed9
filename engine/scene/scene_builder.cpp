/*
 * Flattens trees of entity descriptions into a numbered list, resolves reference paths against it,
 * and builds live entities from the result. DescTree gives each description an index, resolveAll
 * turns paths into Targets holding such an index or a live entity, and createEntities makes
 * entities in the same order, so one index finds a description, its entity and its components. An
 * unresolved path therefore fails before the first entity exists, while a missing component or
 * method shows up only after all are made. checkTemplateReferences runs just the resolving half
 * and keeps nothing but the possible fault.
 */
#include "engine/scene/scene_builder.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/limits.h"
#include "engine/load_error.h"
#include "engine/world.h"

namespace engine {
namespace {

// Besides where a leading '/' starts, the scope decides what ".." above a root means: undecided
// for a Template, not found for the other two.
enum class Scope {
    Described,  // absolute paths start at the described roots
    LiveScene,  // absolute paths start at the live scene's roots
    Template,   // absolute paths and paths leaving the root cannot be checked yet
};

// A path resolved on the descriptions: a described entity, a live one, or (for a
// template on its own) not decidable.
struct Target {
    // An index into DescTree::nodes(), or -1. A Target left at its defaults means that nothing was
    // found.
    int node = -1;
    Entity* live = nullptr;
    bool undecided = false;
    // Undecided counts as found, so a template's outward paths pass the check instead of being
    // reported as missing.
    bool found() const { return node >= 0 || live || undecided; }
};

// The parts are views into `path` and must not outlive its text. A trailing slash adds no part:
// "A/" gives just "A", and an empty path gives none.
std::vector<std::string_view> split(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const auto slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return parts;
}

// Among roots of the same name the first in the world's order wins. Entities on their way out are
// passed over, so a new reference does not bind to one of them.
Entity* liveRoot(World& world, std::string_view name) {
    for (const auto& e : world.entities()) {
        if (!e->parent() && e->name() == name && !e->markedForRemoval() && !e->removed()) {
            return e.get();
        }
    }
    return nullptr;
}

// The descriptions flattened depth first (the order entities are created in).
class DescTree final {
public:
    // `desc` points at the caller's description, which must outlive the tree; `parent` is -1 for a
    // root.
    struct Node {
        const EntityDesc* desc;
        int parent;
        std::vector<int> children;
    };

    explicit DescTree(const std::vector<const EntityDesc*>& roots) {
        for (const EntityDesc* r : roots) roots_.push_back(add(*r, -1));
    }

    const std::vector<Node>& nodes() const { return nodes_; }

    // `world` is used for absolute paths in the LiveScene scope alone and may be null otherwise.
    // Relative paths walk the descriptions in all scopes, starting at node `from`, so "." and an
    // empty path give `from` itself.
    Target resolve(int from, std::string_view path, Scope scope, World* world) const {
        std::vector<std::string_view> parts = split(path);
        Target t;
        std::size_t i = 0;
        if (path.starts_with('/')) {
            // split("/A/B") gives "", "A", "B".
            i = 1;
            const std::string_view first = i < parts.size() ? parts[i] : std::string_view{};
            ++i;
            if (scope == Scope::Template) return {.undecided = true};
            if (scope == Scope::LiveScene) {
                Entity* e = liveRoot(*world, first);
                for (; e && i < parts.size(); ++i) e = e->find(parts[i]);
                return {.live = e};
            }
            t.node = childNamed(roots_, first);
        } else {
            t.node = from;
        }
        for (; t.node >= 0 && i < parts.size(); ++i) {
            const std::string_view part = parts[i];
            if (part == "..") {
                const int parent = nodes_[t.node].parent;
                if (parent < 0 && scope == Scope::Template) return {.undecided = true};
                // Above a root this stores -1, which ends the loop as not found. Sibling roots are
                // thus out of reach of "../Name" and need an absolute path.
                t.node = parent;
            } else if (!part.empty() && part != ".") {
                t.node = childNamed(nodes_[t.node].children, part);
            }
        }
        return t;
    }

private:
    // Returns the index of `d` after adding its whole subtree. A parent is stored before its
    // children: A with children B and C, where B holds D, becomes A=0, B=1, D=2, C=3, and A's
    // children are {1, 3}.
    int add(const EntityDesc& d, int parent) {
        // Templates nest: a few lines can describe more entities than memory holds.
        if (static_cast<std::int64_t>(nodes_.size()) >= limits::kSceneEntities)
            throw LoadError("\"" + d.name + "\": the scene would hold more than " +
                            std::to_string(limits::kSceneEntities) +
                            " entities (the limit), counting every template instance's own");
        const int index = static_cast<int>(nodes_.size());
        nodes_.push_back({&d, parent, {}});
        for (const EntityDesc& c : d.children()) {
            const int child = add(c, index);
            // Indexed afresh because the recursive add may have moved the vector's storage; a Node
            // reference held across that call would dangle.
            nodes_[index].children.push_back(child);
        }
        return index;
    }

    int childNamed(const std::vector<int>& among, std::string_view name) const {
        for (int n : among)
            if (nodes_[n].desc->name == name) return n;
        return -1;
    }

    std::vector<Node> nodes_;
    std::vector<int> roots_;
};

// One reference field (or event listener list) waiting for its entities.
struct PendingRef {
    // Node index and position in that node's component list, the same pair that finds the live
    // component in createEntities.
    int node;
    std::size_t component;
    const FieldSetting* setting;
    std::vector<Target> targets;  // one per path: the field's, or each listener's
};

Target mustResolve(const DescTree& tree, int from, const std::string& path, const Origin& at,
                   Scope scope, World* world) {
    const Target t = tree.resolve(from, path, scope, world);
    if (!t.found()) at.fail("no entity at \"" + path + "\"");
    return t;
}

std::vector<PendingRef> resolveAll(const DescTree& tree, Scope scope, World* world) {
    std::vector<PendingRef> refs;
    for (int n = 0; n < static_cast<int>(tree.nodes().size()); ++n) {
        const auto& components = tree.nodes()[n].desc->components();
        for (std::size_t c = 0; c < components.size(); ++c) {
            for (const FieldSetting& s : components[c].fields) {
                const FieldKind kind = s.field->kind;
                if (kind != FieldKind::EntityRef && kind != FieldKind::ComponentRef &&
                    kind != FieldKind::Event) {
                    continue;
                }
                PendingRef ref{n, c, &s, {}};
                if (s.path) {
                    ref.targets.push_back(mustResolve(tree, n, *s.path, s.origin, scope, world));
                }
                for (const BindingDesc& b : s.bindings) {
                    // Listener targets are matched to bindings by position later, which relies on
                    // an event setting having no path of its own.
                    ref.targets.push_back(
                        mustResolve(tree, n, b.target, b.origin.at("target"), scope, world));
                }
                refs.push_back(std::move(ref));
            }
        }
    }
    return refs;
}

}  // namespace

void checkTemplateReferences(const Template& tmpl) {
    const DescTree tree({&tmpl.root});
    // The null world is never touched: in this scope an absolute path returns as undecided first.
    resolveAll(tree, Scope::Template, nullptr);
}

std::vector<Entity*> createEntities(World& world, const std::vector<const EntityDesc*>& roots,
                                    PathRoots pathRoots) {
    const DescTree tree(roots);
    const Scope scope = pathRoots == PathRoots::Described ? Scope::Described : Scope::LiveScene;
    // Must precede the creation loop: live roots are looked up before this build adds its own
    // entities, so an absolute LiveScene path cannot land on one of them.
    const std::vector<PendingRef> refs = resolveAll(tree, scope, &world);

    // Entities in file order, depth first; transform before components, so nothing is
    // told of a move during the build.
    std::vector<Entity*> made;
    // Parallel to `made` and to the tree's nodes; components are kept in description order so that
    // PendingRef::component fits.
    std::vector<std::vector<Component*>> components;
    made.reserve(tree.nodes().size());
    for (const DescTree::Node& node : tree.nodes()) {
        const EntityDesc& d = *node.desc;
        // The parent has the lower index, so its entity is already in `made`.
        Entity& e = world.createEntity(d.name, node.parent >= 0 ? made[node.parent] : nullptr);
        e.setTag(d.tag);
        e.setLayer(d.layer);
        e.setActive(d.active);
        e.setLocalPosition(d.position);
        e.setLocalScale(d.scale);
        auto& own = components.emplace_back();
        for (const ComponentDesc& cd : d.components()) {
            Component& c = e.attach(cd.cls->create());
            for (const FieldSetting& s : cd.fields)
                if (!std::holds_alternative<std::monostate>(s.value)) s.field->set(c, s.value);
            own.push_back(&c);
        }
        made.push_back(&e);
    }

    // Never null here: unresolved paths have thrown already, and neither scope used by this
    // function yields an undecided target.
    auto entityOf = [&](const Target& t) { return t.node >= 0 ? made[t.node] : t.live; };
    for (const PendingRef& ref : refs) {
        Component& owner = *components[ref.node][ref.component];
        const FieldSetting& s = *ref.setting;
        switch (s.field->kind) {
            case FieldKind::EntityRef:
                // A reference without a path is set to an empty handle.
                s.field->set(owner, ref.targets.empty() ? EntityHandle()
                                                        : EntityHandle(entityOf(ref.targets[0])));
                break;
            case FieldKind::ComponentRef: {
                Component* target = nullptr;
                if (!ref.targets.empty()) {
                    Entity* e = entityOf(ref.targets[0]);
                    target = s.field->findOn(*e);
                    if (!target) {
                        s.origin.fail("\"" + *s.path + "\" (" + e->name() + ") has no " +
                                      s.field->refType + " component");
                    }
                }
                s.field->set(owner, Handle<Component>(target));
                break;
            }
            case FieldKind::Event: {
                EventList list;
                for (std::size_t i = 0; i < s.bindings.size(); ++i) {
                    const BindingDesc& b = s.bindings[i];
                    Entity* e = entityOf(ref.targets[i]);
                    const Component* c = e->getByClassName(b.component);
                    if (!c) {
                        b.origin.at("target").fail("\"" + b.target + "\" (" + e->name() +
                                                   ") has no " + b.component + " component");
                    }
                    // Looked up on the class of the component actually found, which is also the
                    // one the message names.
                    if (!c->classInfo().method(b.method)) {
                        b.origin.at("method").fail(c->classInfo().name + " has no method \"" +
                                                   b.method + "\"");
                    }
                    list.bindings.push_back({EntityHandle(e), b.component, b.method, b.argument});
                }
                s.field->set(owner, list);
                break;
            }
            default:
                break;
        }
    }

    std::vector<Entity*> createdRoots;
    // Roots come out in the order given: with the tree A=0 to C=3 followed by a second root E=4,
    // the result is made[0], made[4].
    for (std::size_t n = 0; n < tree.nodes().size(); ++n)
        if (tree.nodes()[n].parent < 0) createdRoots.push_back(made[n]);
    return createdRoots;
}

}  // namespace engine
