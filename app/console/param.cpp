// param: an animator parameter of an entity, as the game last set it.

#include <string>

#include "app/console/console.h"
#include "engine/anim/animator.h"
#include "engine/entity.h"
#include "engine/reflect.h"

namespace app {

namespace {

void param(ConsoleContext& ctx, const ConsoleArgs& args) {
    // An unknown object already fails inside resolve, so a null here means only that the entity
    // lacks an Animator.
    const engine::Animator* animator = ctx.resolve(args[0]).get<engine::Animator>();
    if (!animator) ctx.fail(args[0] + " has no Animator");
    const auto value = animator->parameter(args[1]);
    if (!value) ctx.fail(args[0] + " has no animator parameter '" + args[1] + "'");
    // A trigger's state is kept in its own flag, triggerSet; the other parameter types are read
    // from value.
    const std::string text = value->type == engine::AnimParamType::Trigger
                                 ? engine::formatValue(value->triggerSet)
                                 : engine::formatValue(value->value);
    ctx.print(args[0] + " param " + args[1] + " = " + text);
}

// Exactly two arguments are required, so param can read args[0] and args[1] unchecked.
[[maybe_unused]] const bool registered =
    registerConsoleCommand("param", {"param OBJECT NAME", 2, 2, param});

}  // namespace

}  // namespace app
