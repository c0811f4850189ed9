// touch: OTHER's first collider enters OBJECT's trigger now, as if they had met.

#include <string>

#include "app/console/console.h"
#include "engine/entity.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/world.h"

namespace app {

namespace {

void touch(ConsoleContext& ctx, const ConsoleArgs& args) {
    engine::Entity& object = ctx.resolve(args[0]);
    engine::Entity& other = ctx.resolve(args[1]);
    // Its own collider first, else the first one below it.
    engine::Collider2D* collider = other.getInChildren<engine::Collider2D>();
    if (!collider) ctx.fail(args[1] + " has no collider");
    ctx.world().physics().sendTriggerEnter(object, *collider);
}

[[maybe_unused]] const bool registered =
    registerConsoleCommand("touch", {"touch OBJECT OTHER", 2, 2, touch});

}  // namespace

}  // namespace app
