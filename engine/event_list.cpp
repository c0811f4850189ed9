/*
 * Runs listeners in list order, looking up component and method by name on each call.
 */
#include "engine/event_list.h"

#include "engine/entity.h"
#include "engine/reflect.h"

namespace engine {

namespace {
void call(const Binding& b, int value) {
    Entity* target = b.target.get();
    // An entity marked for removal can still be reached through its handle, hence the second test.
    if (!target || target->markedForRemoval()) return;
    Component* c = target->getByClassName(b.component);
    if (!c) return;
    if (const MethodInfo* m = c->classInfo().method(b.method)) m->call(*c, value);
}
}  // namespace

void EventList::invoke() const {
    // Without a fixed argument, 0 is passed.
    for (const Binding& b : bindings) call(b, b.argument.value_or(0));
}

void EventList::invoke(int value) const {
    for (const Binding& b : bindings) call(b, b.argument.value_or(value));
}

}  // namespace engine
