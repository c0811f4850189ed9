// Commands about one entity: where, move, count, tagged, active, button, text, press.

#include <functional>
#include <string>

#include "app/console/console.h"
#include "engine/entity.h"
#include "engine/reflect.h"
#include "engine/ui/button.h"
#include "engine/world.h"

namespace app {

namespace {

std::string number(float value) { return engine::formatValue(value); }
std::string flag(bool value) { return engine::formatValue(value); }

// Fails in one of two ways, for an unknown object inside resolve or for a missing component here,
// so callers can use the reference without a check.
template <class C>
C& componentOf(const ConsoleContext& ctx, const std::string& object, const char* className) {
    C* component = ctx.resolve(object).get<C>();
    if (!component) ctx.fail(object + " has no " + className);
    return *component;
}

void where(ConsoleContext& ctx, const ConsoleArgs& args) {
    // Uses find rather than resolve, so a missing object is a normal answer ("absent") and the
    // script goes on. A malformed word still fails.
    const engine::Entity* entity = ctx.find(args[0]);
    if (!entity) {
        ctx.print(args[0] + " absent");
        return;
    }
    const engine::Vec3 p = entity->position();
    const engine::Vec3 s = entity->localScale();
    ctx.print(args[0] + " at " + number(p.x) + " " + number(p.y) + " " + number(p.z) + " scale " +
              number(s.x) + " " + number(s.y) + " " + number(s.z) + " active " +
              flag(entity->activeInHierarchy()));
}

void move(ConsoleContext& ctx, const ConsoleArgs& args) {
    engine::Entity& entity = ctx.resolve(args[0]);
    // Starting from the present position keeps Z when it is not given: "move Hero 1 2" takes an
    // entity from (5, 5, 3) to (1, 2, 3). All numbers are parsed before setPosition, so a bad one
    // leaves the entity where it was.
    engine::Vec3 p = entity.position();
    p.x = ctx.parseFloat(args[1], "X");
    p.y = ctx.parseFloat(args[2], "Y");
    if (args.size() == 4) p.z = ctx.parseFloat(args[3], "Z");
    entity.setPosition(p);
}

// Live entities whose name (count) or tag (tagged) is the argument.
template <const std::string& (engine::Entity::*Key)() const>
std::function<void(ConsoleContext&, const ConsoleArgs&)> counter(const char* command) {
    // The lambda keeps the bare pointer, so command must outlive the table entry; the string
    // literals passed below do.
    return [command](ConsoleContext& ctx, const ConsoleArgs& args) {
        int n = 0;
        // Inactive entities are counted; those removed or marked for removal are not, even if the
        // World still lists them. No match prints 0 and is not an error.
        for (const auto& entity : ctx.world().entities())
            if (((*entity).*Key)() == args[0] && !entity->markedForRemoval() && !entity->removed())
                ++n;
        ctx.print(std::string(command) + " " + args[0] + " = " + std::to_string(n));
    };
}

void active(ConsoleContext& ctx, const ConsoleArgs& args) {
    // Unlike where, this goes through resolve, so a missing object stops the script with an error.
    ctx.print(args[0] + " active = " + flag(ctx.resolve(args[0]).activeInHierarchy()));
}

void button(ConsoleContext& ctx, const ConsoleArgs& args) {
    auto& b = componentOf<engine::Button>(ctx, args[0], "Button");
    ctx.print(args[0] + " interactable = " + flag(b.interactable));
}

void text(ConsoleContext& ctx, const ConsoleArgs& args) {
    ctx.print(args[0] + " text = " + componentOf<engine::Text>(ctx, args[0], "Text").text);
}

void press(ConsoleContext& ctx, const ConsoleArgs& args) {
    // A click the button does not accept is reported as an answer line, not as a failure, so a
    // script can test for it. An accepted press prints nothing here.
    if (!componentOf<engine::Button>(ctx, args[0], "Button").click())
        ctx.print("press " + args[0] + " ignored");
}

// The chain relies on registerConsoleCommand returning true; a false would skip all commands after
// it. The two numbers are the least and greatest word counts after the command name, so move takes
// 3 words, or 4 with Z.
[[maybe_unused]] const bool registered =
    registerConsoleCommand("where", {"where OBJECT", 1, 1, where}) &&
    registerConsoleCommand("move", {"move OBJECT X Y [Z]", 3, 4, move}) &&
    registerConsoleCommand("count",
                           {"count NAME", 1, 1, counter<&engine::Entity::name>("count")}) &&
    registerConsoleCommand("tagged",
                           {"tagged TAG", 1, 1, counter<&engine::Entity::tag>("tagged")}) &&
    registerConsoleCommand("active", {"active OBJECT", 1, 1, active}) &&
    registerConsoleCommand("button", {"button OBJECT", 1, 1, button}) &&
    registerConsoleCommand("text", {"text OBJECT", 1, 1, text}) &&
    registerConsoleCommand("press", {"press OBJECT", 1, 1, press});

}  // namespace

}  // namespace app
