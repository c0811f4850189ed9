/*
 * Keeps the quit question's state in nothing but the active flag of `Prompt`, which `asking` reads
 * back, so there is no second flag to keep in step.
 */
#include "game/menus/quit_prompt.h"

#include "engine/world.h"
#include "game/menus/menu_common.h"

SB_REGISTER(QuitPrompt)
void QuitPrompt::describe(engine::Reflect<QuitPrompt>& r) {
    r.field("Prompt", &QuitPrompt::Prompt)
        .method("Ask", &QuitPrompt::Ask)
        .method("No", &QuitPrompt::No)
        .method("Yes", &QuitPrompt::Yes);
}

void QuitPrompt::Ask() {
#if defined(__ANDROID__)
    Yes();
#else
    menus::setActive(Prompt, true);
#endif
}

void QuitPrompt::No() { menus::setActive(Prompt, false); }

void QuitPrompt::Yes() { world().requestQuit(); }

bool QuitPrompt::asking() const {
    const engine::Entity* prompt = Prompt.get();
    // An empty `Prompt` counts as not asking.
    return prompt && prompt->activeSelf();
}
