// OBJECT words of the console: NAME, NAME#K, @COMP, @COMP.FIELD and * (see console.h).

#include "app/console/console.h"
#include "engine/reflect.h"
#include "engine/world.h"

namespace app {

namespace {

// Carries absence as a result, not a failure, so find can hand back nullptr where resolve fails
// the command.
struct Lookup {
    engine::Entity* entity = nullptr;
    // Component words fill this in even when an entity was found, so it means something only
    // beside a null entity.
    std::string whyAbsent;  ///< shown after "unknown object" when entity is nullptr
};

const engine::ClassInfo& componentClass(const ConsoleContext& ctx, std::string_view name) {
    const auto* info = engine::Registry::instance().find(name);
    if (!info) ctx.fail("unknown component '" + std::string(name) + "'");
    return *info;
}

// Takes the first match in the order of world.entities(), passing over entities already marked for
// removal; nullptr when none is left.
engine::Entity* firstCarrying(const engine::World& world, std::string_view component) {
    for (const auto& entity : world.entities())
        if (!entity->markedForRemoval() && entity->getByClassName(component)) return entity.get();
    return nullptr;
}

// A component reference leads to the entity that owns the component. An unset component handle
// gives nullptr, as does a value of any other kind.
engine::Entity* referencedEntity(const engine::FieldValue& value) {
    if (const auto* handle = std::get_if<engine::EntityHandle>(&value)) return handle->get();
    if (const auto* handle = std::get_if<engine::Handle<engine::Component>>(&value))
        return *handle ? &(*handle)->entity() : nullptr;
    return nullptr;
}

// `body` is the word without its '@'. It splits at the first dot: "Door.target" looks up class
// Door, then its field target, and yields the entity which that field refers to on the first Door.
Lookup lookupComponentWord(const ConsoleContext& ctx, engine::World& world, std::string_view body) {
    const auto dot = body.find('.');
    const std::string component(body.substr(0, dot));
    const engine::ClassInfo& info = componentClass(ctx, component);
    engine::Entity* holder = firstCarrying(world, component);
    if (dot == std::string_view::npos) return {holder, "no entity carries " + component};

    const std::string fieldName(body.substr(dot + 1));
    // The field's name and kind are checked before the holder, so a mistyped word fails even while
    // no entity carries the component.
    const engine::FieldInfo* field = info.field(fieldName);
    if (!field) ctx.fail("unknown field " + component + "." + fieldName);
    if (field->kind != engine::FieldKind::EntityRef &&
        field->kind != engine::FieldKind::ComponentRef)
        ctx.fail(component + "." + fieldName + " is not a reference");
    if (!holder) return {nullptr, "no entity carries " + component};
    // The holder was picked by this same class name, so the component is there to dereference.
    auto value = field->get(*holder->getByClassName(component));
    return {referencedEntity(value), component + "." + fieldName + " is none"};
}

Lookup lookup(const ConsoleContext& ctx, engine::World& world, std::string_view object,
              std::string_view starComponent) {
    if (object.empty()) ctx.fail("missing object");
    if (object == "*") {
        if (starComponent.empty()) ctx.fail("'*' stands for @COMP only in call, get and set");
        return lookupComponentWord(ctx, world, starComponent);
    }
    if (object.front() == '@') return lookupComponentWord(ctx, world, object.substr(1));

    // The last '#' splits the word: "A#B#2" becomes the name "A#B" with K = 2.
    const auto hash = object.rfind('#');
    if (hash == std::string_view::npos) return {world.findByName(object), {}};
    const std::string_view name = object.substr(0, hash);
    const std::string_view index = object.substr(hash + 1);
    const auto k = ctx.parseInt(index, "K in " + std::string(object));
    if (name.empty() || k < 1)
        ctx.fail("bad object '" + std::string(object) + "' (NAME#K needs a name and K >= 1)");
    return {world.findByName(name, k), {}};
}

}  // namespace

// Gives nullptr for a well-formed word that matches nothing; malformed words and unknown
// components or fields still fail inside lookup.
engine::Entity* ConsoleContext::find(std::string_view object,
                                     std::string_view starComponent) const {
    return lookup(*this, world_, object, starComponent).entity;
}

engine::Entity& ConsoleContext::resolve(std::string_view object,
                                        std::string_view starComponent) const {
    Lookup found = lookup(*this, world_, object, starComponent);
    if (!found.entity) {
        std::string why = "unknown object '" + std::string(object) + "'";
        if (!found.whyAbsent.empty()) why += " (" + found.whyAbsent + ")";
        fail(why);
    }
    return *found.entity;
}

}  // namespace app
