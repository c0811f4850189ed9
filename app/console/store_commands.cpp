// store get KEY | store set KEY V | store del KEY: the persistent integer store.

#include <string>

#include "app/console/console.h"
#include "engine/store.h"
#include "engine/world.h"

namespace app {

namespace {

// Shared by the registration and the messages below, so both show the same text.
constexpr const char* kUsage = "store get KEY | store set KEY V | store del KEY";

void store(ConsoleContext& ctx, const ConsoleArgs& args) {
    const std::string& action = args[0];
    const std::string& key = args[1];
    // The registration lets through two or three arguments for every action; the exact count
    // depends on the action and is settled here.
    const std::size_t words = action == "set" ? 3 : 2;
    // Checked before the count, so a mistyped action is named even when the number of words is
    // wrong too.
    if (action != "get" && action != "set" && action != "del")
        ctx.fail("unknown store action '" + action + "'; usage: " + kUsage);
    if (args.size() != words) ctx.fail(std::string("wrong number of arguments; usage: ") + kUsage);

    engine::Store& store = ctx.world().store();
    if (action == "get") {
        const auto value = store.find(key);
        // A missing key is an answer, not a failure: the line reads "absent" and a script goes on.
        ctx.print("store " + key + (value ? " = " + std::to_string(*value) : " absent"));
    } else if (action == "set") {
        store.setInt(key, ctx.parseInt(args[2], "store " + key));
    } else {
        store.remove(key);
    }
}

[[maybe_unused]] const bool registered = registerConsoleCommand("store", {kUsage, 2, 3, store});

}  // namespace

}  // namespace app
