/*
 * Resolves a text key to a component field on a live entity, and a path to a template. fieldAt
 * splits the key, walks down the children, then looks up the component and its field; each step
 * that finds nothing fails at the caller's Origin, so the message carries the place in the map.
 */
#include "engine/tiled/field_target.h"

#include "engine/entity.h"
#include "engine/scene/scene_library.h"
#include "engine/world.h"

namespace engine {

FieldTarget fieldAt(Entity& owner, const std::string& key, const Origin& at) {
    // The last slash ends the child path: "Arm/Hand/Sprite.color" splits into "Arm/Hand" and
    // "Sprite.color". Without a slash the owner itself is the target.
    const auto slash = key.rfind('/');
    const std::string member = slash == std::string::npos ? key : key.substr(slash + 1);
    const auto dot = member.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == member.size())
        at.fail("a property is named \"Class.field\" or \"Child/Path/Class.field\"");
    const std::string className = member.substr(0, dot);
    const std::string fieldName = member.substr(dot + 1);

    Entity* target = &owner;
    if (slash != std::string::npos) {
        std::string_view path(key.data(), slash);
        while (target && !path.empty()) {
            const auto next = path.find('/');
            target = target->child(path.substr(0, next));
            path = next == std::string_view::npos ? std::string_view{} : path.substr(next + 1);
        }
        if (!target)
            at.fail("\"" + owner.name() + "\" has no child at \"" + key.substr(0, slash) + "\"");
    }
    // Asked before the entity is searched, so that a misspelt class name gets a different message
    // from a known component the entity lacks.
    if (!Registry::instance().find(className)) at.fail("unknown component \"" + className + "\"");
    Component* component = target->getByClassName(className);
    if (!component) at.fail("\"" + target->name() + "\" has no " + className + " component");
    const FieldInfo* field = component->classInfo().field(fieldName);
    if (!field) at.fail(className + " has no field \"" + fieldName + "\"");
    return {component, field, className + "." + fieldName};
}

std::shared_ptr<const Template> LibraryTemplates::templateAt(std::string_view path,
                                                             const Origin& at) {
    checkContentPath(path, at, "template");
    try {
        return library_.loadTemplate(path).tmpl;
    } catch (const LoadError& e) {
        // Reported again at the property's place, keeping the loader's own reason in brackets.
        at.fail("unknown template \"" + std::string(path) + "\" (" + e.what() + ")");
    }
}

}  // namespace engine
