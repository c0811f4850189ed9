// An image whose header declares more pixels than the game would hold is refused before
// it is decoded: the decoder would try to allocate gigabytes (or overflow and crash).

#include <gmock/gmock.h>

#include <SDL_image.h>

#include <fstream>
#include <iterator>

#include "engine/render/texture_cache.h"
#include "render_fixture.h"
#include "support/log_capture.h"

namespace {

using ::testing::HasSubstr;

using ImageLimits = RenderFixture;

TEST_F(ImageLimits, AnImageDeclaredTooLargeIsRefusedBeforeDecodingAndTheRestStillDraws) {
    paintSheet("small", 8, 4, {{255, 0, 0, 255}}, {{0, 0, 255, 255}}, "");
    const std::filesystem::path small = content / "art" / "small.png";
    std::ifstream in(small, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The IHDR's width and height, 23200 x 23200: over 2^31 bytes of pixels.
    for (int at : {16, 20}) {
        bytes[at] = 0;
        bytes[at + 1] = 0;
        bytes[at + 2] = static_cast<char>(23200 >> 8);
        bytes[at + 3] = static_cast<char>(23200 & 0xff);
    }
    std::ofstream(content / "art" / "huge.png", std::ios::binary) << bytes;

    support::LogCapture log;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    {
        engine::TextureCache cache(r, world->sharedContent());
        EXPECT_EQ(cache.texture("art/huge.png"), nullptr);
        EXPECT_NE(cache.texture("art/small.png"), nullptr);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("art/huge.png: the image is 23200 x 23200 pixels, over the "
                                    "limit of 8192 pixels a side"));
}

}  // namespace
