/*
 * Traces physics shapes as line strips. For both Box2D worlds of the physics object, draw walks
 * the bodies and their fixtures, picks a colour by kind and hands each shape to outline, which
 * reduces it to points in the body's own space. From there line takes the points through the
 * body's transform into the world and through the view to the screen. The colour travels as
 * renderer state, so it has to be set before outline is called.
 */
#include "engine/render/collider_outlines.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/physics2d.h"

namespace engine {

namespace {
constexpr int kCircleSegments = 24;

// Lines one pixel wide per 360 screen lines, so they stay visible on large screens.
void line(SDL_Renderer* renderer, const WorldView& view, const b2Transform& xf,
          const b2Vec2* points, int count, bool closed) {
    std::vector<SDL_FPoint> out;
    // One place more than count, for the repeated first point of a closed outline.
    out.reserve(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i < count; ++i) {
        const b2Vec2 w = b2Mul(xf, points[i]);
        const Vec2 s = view.toScreen(Vec2{w.x, w.y});
        out.push_back({s.x, s.y});
    }
    // The count check matters because front() on an empty vector is undefined.
    if (closed && count > 0) out.push_back(out.front());
    // Thickness comes from whole copies of the strip, each one pixel further right and down: 1080
    // rows give 1080 / 360 = 3 copies at offsets 0, 1 and 2, and anything under 720 rows gives
    // one.
    const int width = std::max(1, view.screenHeight / 360);
    for (int d = 0; d < width; ++d) {
        std::vector<SDL_FPoint> moved = out;
        for (auto& p : moved) {
            p.x += static_cast<float>(d);
            p.y += static_cast<float>(d);
        }
        SDL_RenderDrawLinesF(renderer, moved.data(), static_cast<int>(moved.size()));
    }
}

void outline(SDL_Renderer* renderer, const WorldView& view, const b2Transform& xf,
             const b2Shape& shape) {
    switch (shape.GetType()) {
        case b2Shape::e_circle: {
            const auto& c = static_cast<const b2CircleShape&>(shape);
            b2Vec2 ring[kCircleSegments];
            for (int i = 0; i < kCircleSegments; ++i) {
                const float a = 2.0f * b2_pi * i / kCircleSegments;
                // The centre m_p is relative to the body, so a circle set off from its body's
                // origin is still drawn in place. Points are 15 degrees apart and end at 345;
                // closing the line adds the last side.
                ring[i] = c.m_p + c.m_radius * b2Vec2(std::cos(a), std::sin(a));
            }
            line(renderer, view, xf, ring, kCircleSegments, true);
            break;
        }
        case b2Shape::e_polygon: {
            const auto& p = static_cast<const b2PolygonShape&>(shape);
            line(renderer, view, xf, p.m_vertices, p.m_count, true);
            break;
        }
        case b2Shape::e_edge: {
            const auto& e = static_cast<const b2EdgeShape&>(shape);
            const b2Vec2 ends[2] = {e.m_vertex1, e.m_vertex2};
            line(renderer, view, xf, ends, 2, false);
            break;
        }
        case b2Shape::e_chain: {
            // A loop repeats its first vertex at the end, so an open line draws it whole.
            const auto& c = static_cast<const b2ChainShape&>(shape);
            line(renderer, view, xf, c.m_vertices, c.m_count, false);
            break;
        }
        case b2Shape::e_typeCount:
            break;
    }
}
}  // namespace

void ColliderOutlines::draw(SDL_Renderer* renderer, const WorldView& view, Physics2D& physics) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const b2World* world : {&physics.box2d(), &physics.looseBodies()})
        for (const b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
            const b2Transform& xf = body->GetTransform();
            for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
                // Tested before the body type, so a sensor on a static body gets the sensor
                // colour. Kinematic and dynamic bodies share the last one.
                if (f->IsSensor())
                    SDL_SetRenderDrawColor(renderer, 255, 230, 0, 255);
                else if (body->GetType() == b2_staticBody)
                    SDL_SetRenderDrawColor(renderer, 0, 255, 64, 255);
                else
                    SDL_SetRenderDrawColor(renderer, 0, 230, 255, 255);
                outline(renderer, view, xf, *f->GetShape());
            }
        }
}

}  // namespace engine
