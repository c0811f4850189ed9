#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/handle.h"

namespace engine {

/// One listener of an event list or button: a registered method of a component on an
/// entity, with an optional fixed int argument.
struct Binding {
    EntityHandle target;
    std::string component;  ///< class name, as registered
    std::string method;     ///< method name, as registered
    std::optional<int> argument;
};

/// A list of listeners set up with the scene (button clicks, OnLandEvent, BoolEvent).
/// Listeners whose entity is gone are skipped.
class EventList {
public:
    std::vector<Binding> bindings;

    bool empty() const { return bindings.empty(); }
    /// Calls every listener with its own fixed argument (or none).
    void invoke() const;
    /// Calls every listener; those without a fixed argument receive `value`.
    void invoke(int value) const;
};

}  // namespace engine
