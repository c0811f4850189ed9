/*
 * Keeps the world's creation-ordered canvas list in step with which canvases are active.
 */
#include "engine/ui/canvas.h"

#include "engine/world.h"

namespace engine {

SB_REGISTER(Canvas)
void Canvas::describe(Reflect<Canvas>&) {}

void Canvas::onActivate() { world().addCanvas(*this); }

void Canvas::onDeactivate() { world().removeCanvas(*this); }

}  // namespace engine
