#pragma once

#include "engine/render/world_view.h"

namespace engine {

class Physics2D;

/// Draws the outlines of every fixture in a physics world (RenderSettings::showColliders).
class ColliderOutlines {
public:
    static void draw(SDL_Renderer* renderer, const WorldView& view, Physics2D& physics);
};

}  // namespace engine
