// Colour fills over what is drawn: see-through ones blend as SDL's blended fill does
// (to within a step of rounding), opaque ones cover, transparent ones leave it be.

#include "engine/render/texture_cache.h"
#include "render_fixture.h"

namespace {

using engine::Color;
using FillTest = RenderFixture;

TEST_F(FillTest, BlendsByTheColoursAlphaInsideTheRectOnly) {
    const Color under{200, 100, 40, 255};
    struct Case {
        Color color;
        Color expected;
    };
    // Each channel is source * a + under * (1 - a), with a = alpha / 255. Black at 128 over red
    // 200 leaves 200 * 127 / 255, about 100; white at 64 gives 64 + 200 * 191 / 255, about 213.8,
    // which the tolerance of 1 lets match 213.
    const Case cases[] = {
        {{0, 0, 0, 0}, under},
        {{0, 0, 0, 255}, {0, 0, 0, 255}},
        {{20, 220, 120, 255}, {20, 220, 120, 255}},
        {{0, 0, 0, 128}, {100, 50, 20, 255}},
        {{255, 255, 255, 64}, {213, 139, 94, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.color));
        // A new surface for each case keeps one blend from becoming the ground of the next.
        SDL_Surface* target =
            SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, under.r, under.g, under.b, 255));
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
        {
            // The cache lives in its own scope so that it is gone before the renderer it was given
            // is destroyed.
            engine::TextureCache cache(r, world->sharedContent());
            const SDL_Rect rect{10, 8, 30, 20};
            cache.fill(c.color, &rect);
            // SDL may hold draw calls in a queue; the flush carries them out before the surface is
            // read.
            SDL_RenderFlush(r);
        }
        // The rect covers x 10 to 39 and y 8 to 27, so these are two opposite corners and an inner
        // point.
        for (const auto& [x, y] : {std::pair{10, 8}, {39, 27}, {25, 15}}) {
            const Color got = pixelAt(target, x, y);
            EXPECT_NEAR(got.r, c.expected.r, 1) << x << "," << y;
            EXPECT_NEAR(got.g, c.expected.g, 1) << x << "," << y;
            EXPECT_NEAR(got.b, c.expected.b, 1) << x << "," << y;
        }
        // One pixel beyond each of the four sides, compared exactly because nothing may have
        // touched them.
        for (const auto& [x, y] : {std::pair{9, 8}, {40, 27}, {25, 7}, {25, 28}})
            EXPECT_EQ(pixelAt(target, x, y), under) << x << "," << y;
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(target);
    }
}

}  // namespace
