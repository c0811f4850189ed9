#include "engine/ui/canvas.h"

namespace engine {

SB_REGISTER(Canvas)
void Canvas::describe(Reflect<Canvas>&) {}

}  // namespace engine
