#pragma once

#include <SDL.h>

#include <optional>

#include "app/window/screen_size.h"
#include "engine/ui/ui_pointers.h"

namespace app {

/// A mouse button or a touch finger going down, moving or lifting, in canvas units.
struct PointerEvent {
    enum class Phase { Down, Move, Up };
    Phase phase = Phase::Down;
    /// UiPointers::kMouse for the mouse, the SDL finger id for a finger.
    engine::UiPointers::PointerId id = engine::UiPointers::kMouse;
    /// Canvas units (engine/ui/canvas_view.h).
    engine::Vec2 point;
};

/// The pointer event an SDL event stands for: the left mouse button and its motion,
/// every finger of every touch screen. Mouse events SDL makes up from fingers and
/// fingers made up from the mouse are left out, so no press counts twice. Empty for
/// anything else.
std::optional<PointerEvent> readPointerEvent(const SDL_Event& event, const ScreenSize& screen);

}  // namespace app
