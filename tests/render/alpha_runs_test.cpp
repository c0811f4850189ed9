// Copies split by alpha: the rectangles hold every pixel that shows and nothing else
// twice, opaque ones only opaque pixels; and a texture drawn through the cache, split
// so, looks exactly as one blended copy of it.

#include <SDL_image.h>

#include <random>

#include "engine/render/alpha_runs.h"
#include "engine/render/texture_cache.h"
#include "render_fixture.h"

namespace {

using engine::AlphaRun;

// Surfaces come from SDL's allocator and must go back through SDL_FreeSurface, not delete.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Every pixel starts as 0, that is alpha 0, so whatever a test does not fill counts as
// transparent.
Surface blank(int w, int h) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(s.get(), nullptr, 0);
    return s;
}

// The pitch is in bytes and may include padding, so the row offset is added to a byte pointer
// before the cast; x then counts whole pixels. Nothing checks the range: callers keep x and y
// inside the surface.
Uint32& pixel(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

// Blocks of opaque, see-through and transparent pixels with ragged edges and single
// pixels scattered, as backdrops and sprites have.
Surface speckled(int w, int h, unsigned seed) {
    Surface s = blank(w, h);
    // The standard fixes this generator's sequence, so a seed gives the same image on each run.
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Drawn anew for each pixel, which makes the left border ragged. With w = 120 the edge
            // lies between 40 and 46; from there to x = 79 pixels are opaque, and from x = 80
            // every fifth row has alpha 128.
            const int edge = w / 3 + static_cast<int>(random() % 7);
            Uint32 alpha = x < edge ? 0 : x < 2 * w / 3 ? 255 : (y % 5 == 0 ? 128 : 255);
            // About one pixel in 97 gets a random alpha instead, which breaks up the blocks with
            // single odd pixels.
            if (random() % 97 == 0) alpha = random() % 256;
            // Transparent pixels get a random colour as well, so only the alpha tells whether a
            // pixel shows.
            pixel(s.get(), x, y) = alpha << 24 | (random() & 0xFFFFFF);
        }
    }
    return s;
}

TEST(AlphaRuns, HoldEveryShownPixelOnceAndMarkOnlyOpaqueOnesOpaque) {
    struct Case {
        const char* what;
        Surface image;
        SDL_Rect part;
    };
    Surface halves = blank(40, 20);
    const SDL_Rect bottom{0, 8, 40, 12};
    SDL_FillRect(halves.get(), &bottom, 0xFF336699);
    // The part past the image starts at 30,20 in a 50 x 30 picture, so just 20 x 10 pixels of it
    // exist. In the single column the edge is 0 to 6, so most pixels are transparent and the runs
    // are short.
    Case cases[] = {
        {"transparent", blank(30, 30), {0, 0, 30, 30}},
        {"transparent top, opaque bottom", std::move(halves), {0, 0, 40, 20}},
        {"speckled whole", speckled(120, 70, 1), {0, 0, 120, 70}},
        {"speckled part", speckled(120, 70, 2), {13, 5, 77, 41}},
        {"part past the image", speckled(50, 30, 3), {30, 20, 40, 40}},
        {"one column", speckled(1, 33, 4), {0, 0, 1, 33}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<AlphaRun> runs = engine::alphaRuns(*c.image, c.part);
        const SDL_Rect image{0, 0, c.image->w, c.image->h};
        SDL_Rect inside;
        SDL_IntersectRect(&c.part, &image, &inside);
        // One counter for each pixel of the whole image, in row order, so two runs sharing a pixel
        // leave a 2.
        std::vector<int> hits(static_cast<std::size_t>(c.image->w * c.image->h));
        for (const AlphaRun& run : runs) {
            SDL_Rect clipped;
            SDL_IntersectRect(&run.rect, &inside, &clipped);
            // A run that clipping changes reaches outside the part. Stopping here also keeps the
            // index into hits within range.
            ASSERT_TRUE(SDL_RectEquals(&clipped, &run.rect)) << "a run leaves the part";
            for (int y = run.rect.y; y < run.rect.y + run.rect.h; ++y) {
                for (int x = run.rect.x; x < run.rect.x + run.rect.w; ++x) {
                    ++hits[static_cast<std::size_t>(y * c.image->w + x)];
                    // Checked one way only: a run marked opaque must hold nothing but alpha 255,
                    // while a blended run may contain opaque pixels.
                    if (run.opaque) {
                        ASSERT_EQ(pixel(c.image.get(), x, y) >> 24, 255u) << x << "," << y;
                    }
                }
            }
        }
        for (int y = inside.y; y < inside.y + inside.h; ++y) {
            for (int x = inside.x; x < inside.x + inside.w; ++x) {
                const int n = hits[static_cast<std::size_t>(y * c.image->w + x)];
                ASSERT_LE(n, 1) << "runs overlap at " << x << "," << y;
                // A transparent pixel may be covered once or not at all; one with any alpha must
                // be covered exactly once.
                if (pixel(c.image.get(), x, y) >> 24) {
                    ASSERT_EQ(n, 1) << "left out " << x << "," << y;
                }
            }
        }
    }
}

TEST(AlphaRuns, AnOpaqueBlockIsOneRectangle) {
    Surface s = blank(64, 48);
    const SDL_Rect block{0, 16, 64, 32};
    SDL_FillRect(s.get(), &block, 0xFF102030);
    const std::vector<AlphaRun> runs = engine::alphaRuns(*s, {0, 0, 64, 48});
    // The 32 equal rows must be joined into one run, not returned row by row.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].opaque);
    EXPECT_TRUE(SDL_RectEquals(&runs[0].rect, &block));
}

// The cache's copy against SDL's own blended copy of the same pixels (enlarged first by
// SDL's nearest-neighbour stretch), over a background that shows what blends.
using AlphaRunsCopy = RenderFixture;

TEST_F(AlphaRunsCopy, LooksAsOneBlendedCopy) {
    Surface image = speckled(90, 60, 7);
    // The cache loads by content path, so the image goes through a file; PNG is lossless and keeps
    // the pixels comparable.
    ASSERT_EQ(IMG_SavePNG(image.get(), (content / "art" / "speckled.png").string().c_str()), 0);
    for (const int factor : {1, 2, 3}) {
        SCOPED_TRACE(factor);
        const SDL_Rect src{5, 3, 80, 50};
        // At factor 3 this is 240 x 150 from 17,9, ending at 257,159, still inside the 300 x 200
        // surfaces.
        const SDL_Rect dst{17, 9, src.w * factor, src.h * factor};
        Surface drawn = blank(300, 200), expected = blank(300, 200);
        for (SDL_Surface* s : {drawn.get(), expected.get()}) SDL_FillRect(s, nullptr, 0xFF405060);
        {
            SDL_Renderer* r = SDL_CreateSoftwareRenderer(drawn.get());
            engine::TextureCache cache(r, world->sharedContent());
            const engine::Texture* t = cache.texture("art/speckled.png");
            ASSERT_NE(t, nullptr);
            cache.copy(*t, src, dst, {});
            // The renderer may batch its commands; flushing makes them reach the surface before
            // its pixels are compared.
            SDL_RenderFlush(r);
            SDL_DestroyRenderer(r);
        }
        Surface big = blank(image->w * factor, image->h * factor);
        // Without blending the stretch copies alpha unchanged into the enlarged image. Blending is
        // then switched on for that image, so it happens once, against the background.
        SDL_SetSurfaceBlendMode(image.get(), SDL_BLENDMODE_NONE);
        SDL_BlitScaled(image.get(), nullptr, big.get(), nullptr);
        SDL_SetSurfaceBlendMode(big.get(), SDL_BLENDMODE_BLEND);
        // The whole image was enlarged before cropping, so the source corner scales too: 5,3
        // becomes 10,6 at factor 2.
        SDL_Rect from{src.x * factor, src.y * factor, dst.w, dst.h}, to = dst;
        SDL_BlitSurface(big.get(), &from, expected.get(), &to);
        // Compares the area around the copy as well, so drawing outside dst fails too.
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                ASSERT_EQ(pixelAt(drawn.get(), x, y), pixelAt(expected.get(), x, y))
                    << x << "," << y;
    }
}

}  // namespace
