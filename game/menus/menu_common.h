#pragma once

#include <string>
#include <string_view>

#include "engine/entity.h"
#include "engine/ui/button.h"

namespace menus {

/// Switches a menu object on or off; a reference left empty in the scene switches nothing.
inline void setActive(const engine::EntityHandle& object, bool active) {
    if (engine::Entity* e = object.get()) e->setActive(active);
}

/// The first entity of that name below `root`, depth first.
inline engine::Entity* findBelow(const engine::Entity& root, std::string_view name) {
    for (engine::Entity* child : root.children()) {
        if (child->name() == name) return child;
        if (engine::Entity* found = findBelow(*child, name)) return found;
    }
    return nullptr;
}

/// Menu panels over the others keep what they show under their child "Box", switched on
/// while they are open.
inline engine::Entity* panelBox(const engine::Entity& root) { return findBelow(root, "Box"); }
inline bool panelOpen(const engine::Entity& root) {
    const engine::Entity* box = panelBox(root);
    return box && box->activeSelf();
}
inline void showPanel(const engine::Entity& root, bool shown) {
    if (engine::Entity* box = panelBox(root)) box->setActive(shown);
}

/// Writes the label of the entity of that name below `root` (its own Text, or its
/// caption's on a button); a missing one writes nothing.
inline void setLabel(const engine::Entity& root, std::string_view name, const std::string& text) {
    engine::Entity* e = findBelow(root, name);
    if (!e) return;
    auto* label = e->getInChildren<engine::Text>();
    if (label && label->text != text) label->text = text;
}

}  // namespace menus
