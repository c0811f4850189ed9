// Commands whose subsystem registers the real thing from its own file; until then they
// answer that they are not available.

#include <string>

#include "app/console.h"

namespace app {

namespace {

bool placeholder(const std::string& name, const std::string& usage) {
    return registerConsoleCommand(name,
                                  {usage, 0, kAnyArgs,
                                   [name](ConsoleContext& ctx, const ConsoleArgs&) {
                                       ctx.fail(name + " is not available yet");
                                   }},
                                  kPlaceholderPriority);
}

[[maybe_unused]] const bool registered =
    placeholder("param", "param OBJECT NAME") && placeholder("touch", "touch OBJECT OTHER") &&
    placeholder("screenshot", "screenshot FILE") && placeholder("ads", "ads ...");

}  // namespace

}  // namespace app
