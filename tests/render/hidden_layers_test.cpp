// What a backdrop's opaque ground covers edge to edge is not drawn under it (the clear
// colour and the layers behind are clipped above it), and nothing of the frame before
// shows through anywhere, wherever the layers' repeats fall.

#include "engine/render/camera2d.h"
#include "engine/render/parallax.h"
#include "render_fixture.h"

namespace {

using engine::Color;

const Color kStale{255, 0, 255, 255}, kSky{40, 160, 60, 255}, kGround{120, 70, 30, 255};

class HiddenLayersTest : public RenderFixture {
protected:
    engine::Entity& camera = world->createEntity("Camera");

    void SetUp() override {
        camera.add<engine::Camera2D>().viewHeight = 10;
        paint("sky", 16, 0);
        paint("ground", 16, 16);  // 16 transparent rows over 16 opaque ones
        layer("Sky", "art/sky.png", 0.0f, -100);
        layer("Ground", "art/ground.png", 0.5f, -90);
    }
    // A 16 x 32 image: `clear` transparent rows at the top, the rest opaque ground (or
    // sky when none are clear).
    void paint(const std::string& name, int w, int clear) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, 32, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0);
        const Color c = clear ? kGround : kSky;
        const SDL_Rect rows{0, clear, w, 32 - clear};
        SDL_FillRect(s, &rows, SDL_MapRGBA(s->format, c.r, c.g, c.b, 255));
        ASSERT_EQ(IMG_SavePNG(s, (content / "art" / (name + ".png")).string().c_str()), 0);
        SDL_FreeSurface(s);
    }
    void layer(const char* name, const char* sprite, float factor, int order) {
        auto& p = world->createEntity(name).add<engine::Parallax>();
        p.sprite = sprite;
        p.factor = {factor, 0};
        p.fitViewHeight = true;
        p.sortingOrder = order;
    }
};

TEST_F(HiddenLayersTest, TheFrameIsWholeWhereverTheRepeatsFall) {
    for (const auto& [w, h] : {std::pair{1280, 720}, {1000, 700}, {1920, 1080}}) {
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
        {
            engine::SceneRenderer scene(r, world->sharedContent());
            for (const float x : {0.0f, 0.37f, 3.1f, -5.55f, 11.9f}) {
                SCOPED_TRACE(testing::Message() << w << "x" << h << " camera at " << x);
                camera.setPosition({x, 0, 0});
                SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 255, 0, 255, 255));
                scene.draw(*world);
                SDL_RenderFlush(r);
                int stale = 0;
                for (int y = 0; y < h; ++y)
                    for (int px = 0; px < w; ++px) stale += pixelAt(target, px, y) == kStale;
                EXPECT_EQ(stale, 0);
                EXPECT_EQ(pixelAt(target, 0, h - 1), kGround);
                EXPECT_EQ(pixelAt(target, w - 1, h * 17 / 32), kGround);
                EXPECT_EQ(pixelAt(target, w / 2, h * 16 / 32 - 2), kSky);
            }
        }
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(target);
    }
}

}  // namespace
