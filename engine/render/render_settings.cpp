/*
 * Registers the static switch that SceneRenderer::drawWorld reads on each frame.
 */
#include "engine/render/render_settings.h"

namespace engine {

SB_REGISTER(RenderSettings)
void RenderSettings::describe(Reflect<RenderSettings>& r) {
    r.staticField("showColliders", &RenderSettings::showColliders);
}

}  // namespace engine
