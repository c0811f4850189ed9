// Maps holding every layer feature the game draws, written as Tiled 1.8 writes XML
// (tests/data/tiled/look/): Tiled saves each as JSON in the test, both forms read alike,
// and the game's picture of each (the headless runner's `screenshot`, on SDL's dummy video
// driver) matches the one Tiled's own tmxrasterizer makes of the map at three times of
// the animation clock. look.tmx: image layers (repeats, offset, tint, opacity), the
// background colour, groups' tint, opacity and offset, flips, a tile taller than its
// cell, a hidden layer, animated tiles; chunks.tmx: an infinite map reaching left of its
// origin, its layers in base64 with zstd, gzip, zlib and no compression.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/tiled/tiled_map.h"
#include "render/render_fixture.h"
#include "support/headless_run.h"
#include "support/temp_dir.h"
#include "tiled/map_compare.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;

constexpr int kScale = 2;  // screen pixels a map pixel, in both pictures
// Tiled blends with premultiplied colours and the game with SDL's straight ones: a channel
// may differ by a few steps where see-through layers meet. A pixel further off than this
// is drawn wrong; none may be (edges are whole pixels in both pictures).
constexpr int kChannelTolerance = 6;
constexpr double kWrongShareAllowed = 0.0;

// A w x h picture of rectangles, each one colour (alpha included), over nothing.
struct Patch {
    SDL_Rect rect;
    Color color;
};
void paint(const fs::path& file, int w, int h, std::initializer_list<Patch> patches) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    for (const Patch& p : patches)
        SDL_FillRect(s, &p.rect,
                     SDL_MapRGBA(s->format, p.color.r, p.color.g, p.color.b, p.color.a));
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
    SDL_FreeSurface(s);
}

// Four 16 x 16 tiles in quarters of their own colours (flips show), one with a hole.
void paintPictures(const fs::path& dir) {
    paint(dir / "quads.png", 64, 16,
          {{{0, 0, 16, 16}, {255, 255, 255, 255}},
           {{16, 0, 8, 8}, {230, 30, 30, 255}},
           {{24, 0, 8, 8}, {30, 200, 30, 255}},
           {{16, 8, 8, 8}, {40, 40, 230, 255}},
           {{24, 8, 8, 8}, {240, 220, 40, 255}},
           {{32, 0, 8, 8}, {40, 220, 220, 255}},
           {{40, 0, 8, 8}, {220, 40, 220, 255}},
           {{32, 8, 8, 8}, {250, 140, 20, 255}},
           {{40, 8, 8, 8}, {120, 40, 160, 255}},
           {{48, 0, 16, 8}, {150, 100, 60, 255}},
           {{48, 8, 8, 8}, {90, 60, 30, 255}}});
    paint(dir / "tall.png", 16, 32,
          {{{0, 0, 16, 16}, {250, 250, 120, 128}}, {{0, 16, 16, 16}, {60, 160, 60, 255}}});
    paint(dir / "sky.png", 24, 8,
          {{{0, 0, 12, 8}, {220, 120, 40, 255}}, {{12, 0, 12, 8}, {120, 180, 240, 255}}});
    paint(dir / "rain.png", 8, 12, {{{2, 0, 3, 7}, {90, 110, 255, 160}}});
}

// The two pictures' pixels that differ by more than the tolerance, as a share of all.
struct Difference {
    double wrongShare = 0;
    int worst = 0;
    int firstX = -1, firstY = -1;
};

// A map of the folder, its build entries (Tiled's XML form, then its JSON form) and the
// pixels its picture covers (an infinite map's: all its chunks).
struct LookMap {
    const char* name;
    int xmlScene, jsonScene;
    int width, height;
};
constexpr LookMap kLook{"look", 0, 1, 8 * 16, 5 * 16};
constexpr LookMap kChunks{"chunks", 2, 3, 32 * 16, 16 * 16};

class MapLook : public RenderFixture {
protected:
    MapLook() {
        fs::copy(fs::path(SWORDBOW_TEST_DATA) / "tiled" / "look", dir_,
                 fs::copy_options::recursive);
        paintPictures(dir_);
    }

    // Runs a Tiled command line with its settings kept in the test's folder.
    int tiled(const std::string& command) const {
        const std::string line = "QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME='" + dir_.string() +
                                 "' XDG_RUNTIME_DIR='" + dir_.string() + "' " + command +
                                 " >/dev/null 2>&1";
        return std::system(line.c_str());
    }

    // Tiled's picture of the map `advanceMs` into its animations, as Tiled's editor shows
    // it: over the map's background colour (the rasterizer leaves it out).
    fs::path rasterized(const LookMap& map, int advanceMs) const {
        const fs::path out =
            dir_ / (std::string(map.name) + "-tiled-" + std::to_string(advanceMs) + ".png");
        EXPECT_EQ(
            tiled("tmxrasterizer --no-smoothing --scale " + std::to_string(kScale) +
                  " --advance-animations " + std::to_string(advanceMs) + " '" +
                  (dir_ / (std::string(map.name) + ".tmx")).string() + "' '" + out.string() + "'"),
            0);
        return out;
    }

    // The game's picture of build entry `scene` after `frames` frames of 1/60 s.
    fs::path played(const LookMap& map, int scene, int frames) const {
        const fs::path out =
            dir_ / ("game-" + std::to_string(scene) + "-" + std::to_string(frames) + ".png");
        app::AppOptions options;
        options.contentDir = dir_;
        options.dataDir = dir_ / "data";
        options.screenshotDirs = {dir_};
        options.startScene = scene;
        const support::RunResult r = support::runInProcess(
            "frames " + std::to_string(frames) + "\nscreenshot " +
                std::to_string(map.width * kScale) + "x" + std::to_string(map.height * kScale) +
                " " + out.string() + "\n",
            options);
        EXPECT_EQ(r.status, 0) << r.err;
        return out;
    }

    static Difference compare(const LookMap& map, const fs::path& game, const fs::path& tiled,
                              Color background) {
        const int width = map.width * kScale, height = map.height * kScale;
        const Picture a(game), b(tiled);
        Difference d;
        if (!a.loaded() || !b.loaded()) {
            ADD_FAILURE() << "a picture is missing";
            d.wrongShare = 1;
            return d;
        }
        EXPECT_EQ(a.width(), width);
        EXPECT_EQ(a.height(), height);
        // The rasterizer's picture grows by the layers' offsets; the map is its top-left.
        EXPECT_GE(b.width(), width);
        EXPECT_GE(b.height(), height);
        int wrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Color g = a.at(x, y), t = b.at(x, y);
                auto over = [&](std::uint8_t c, std::uint8_t under) {
                    return (c * t.a + under * (255 - t.a) + 127) / 255;
                };
                const int diff = std::max({std::abs(g.r - over(t.r, background.r)),
                                           std::abs(g.g - over(t.g, background.g)),
                                           std::abs(g.b - over(t.b, background.b))});
                d.worst = std::max(d.worst, diff);
                if (diff > kChannelTolerance && wrong++ == 0) {
                    d.firstX = x;
                    d.firstY = y;
                }
            }
        d.wrongShare = static_cast<double>(wrong) / (width * height);
        return d;
    }

    support::TempDir temp_{"map-look"};
    const fs::path dir_ = temp_.path();
};

constexpr Color kBackground{0x30, 0x40, 0x50, 255};

TEST_F(MapLook, BothFormsReadAlikeAndDrawAsTiledDrawsThem) {
    for (const LookMap& map : {kLook, kChunks}) {
        const fs::path xmlFile = dir_ / (std::string(map.name) + ".tmx"),
                       jsonFile = dir_ / (std::string(map.name) + ".tmj");
        ASSERT_EQ(
            tiled("tiled --export-map json '" + xmlFile.string() + "' '" + jsonFile.string() + "'"),
            0)
            << "Tiled could not save " << map.name << " as JSON";
        const engine::tiled::TiledMap xml = engine::tiled::loadTiledMap(xmlFile),
                                      json = engine::tiled::loadTiledMap(jsonFile);
        tiled_test::expectSameMap(xml, json);
        EXPECT_TRUE(xml.undrawn.empty()) << map.name << " holds only what the game draws";

        struct Case {
            int frames;     // of the game, from the start of the scene
            int advanceMs;  // of Tiled's animations
        };
        for (const Case c : {Case{1, 0}, Case{9, 150}, Case{15, 250}}) {
            const fs::path tiledPicture = rasterized(map, c.advanceMs);
            for (int scene : {map.xmlScene, map.jsonScene}) {
                SCOPED_TRACE((scene == map.xmlScene ? xmlFile : jsonFile).filename().string() +
                             " at " + std::to_string(c.advanceMs) + " ms");
                const Difference d =
                    compare(map, played(map, scene, c.frames), tiledPicture, kBackground);
                EXPECT_LE(d.wrongShare, kWrongShareAllowed)
                    << "worst channel difference " << d.worst << ", first at (" << d.firstX << ", "
                    << d.firstY << ")";
            }
        }
    }
}

// The comparison sees a feature drawn wrong: the animated tiles a frame behind are.
TEST_F(MapLook, AFrameDrawnAtTheWrongTimeFailsTheComparison) {
    const Difference d =
        compare(kLook, played(kLook, kLook.xmlScene, 1), rasterized(kLook, 150), kBackground);
    EXPECT_GT(d.wrongShare, 0.02) << "two animated tiles, each 2.5% of the picture";
}

}  // namespace
