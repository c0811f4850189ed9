#pragma once

// The UI canvas. Layouts are made for a reference screen of 1280x720 canvas units. On
// a screen of any other size the canvas is scaled uniformly by the largest factor at
// which the whole reference area still fits (the letterbox factor), and centred. The
// bands left over on a wider or taller screen are not black bars: they extend the
// canvas, so elements anchored to an edge of the screen sit at that edge (touch pads
// in the corners of a 21:9 phone) while sizes stay in canvas units and text stays
// readable at every aspect ratio. Canvas coordinates run right and down from the
// top-left corner of the reference area.

#include "engine/math.h"

namespace engine {

/// An axis-aligned rectangle, x/y its top-left corner, y down.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    /// Grown by `pad` on every side (shrunk when negative).
    Rect grown(float pad) const { return {x - pad, y - pad, w + 2 * pad, h + 2 * pad}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

class CanvasView {
public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    /// A screen (window or renderer output) of this many pixels, both > 0.
    CanvasView(float screenWidth, float screenHeight);

    /// Screen pixels per canvas unit.
    float scale() const { return scale_; }
    /// The whole screen in canvas units; the reference area is (0, 0, 1280, 720) inside.
    const Rect& bounds() const { return bounds_; }

    Vec2 toCanvas(Vec2 screen) const;
    Vec2 toScreen(Vec2 canvas) const;
    Rect toScreen(const Rect& canvas) const;

private:
    float scale_;
    Vec2 origin_;  ///< screen position of canvas (0, 0)
    Rect bounds_;
};

}  // namespace engine
