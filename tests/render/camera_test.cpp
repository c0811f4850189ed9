// Camera2D follows its target inside the level bounds, from its fields or from the
// level's map, at the aspect ratio of the screen it is drawn on.

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/camera2d.h"
#include "engine/tiled/tile_map_layer.h"
#include "engine/world.h"

namespace {

using engine::Vec2;

class CameraTest : public ::testing::Test {
protected:
    engine::World world;
    engine::Entity& hero = world.createEntity("Hero");
    engine::Camera2D& camera = world.createEntity("Camera").add<engine::Camera2D>();

    CameraTest() { camera.target = hero.handle(); }

    Vec2 viewAfterAFrame(Vec2 heroAt) {
        hero.setPosition({heroAt.x, heroAt.y, 0});
        world.frame(1.0f / 60);
        const engine::Vec3 p = camera.entity().position();
        return {p.x, p.y};
    }

    /// A map of width x height one-unit cells with its bottom-left corner at `origin`.
    std::shared_ptr<engine::tiled::TiledMap> addMap(int width, int height, Vec2 origin) {
        auto map = std::make_shared<engine::tiled::TiledMap>();
        map->width = width;
        map->height = height;
        map->tileWidth = map->tileHeight = 32;
        map->pixelsPerUnit = 32;
        auto& layer = world.createEntity("Ground");
        layer.setPosition({origin.x, origin.y, 0});
        layer.add<engine::TileMapLayer>().map = map;
        return map;
    }
};

// A 16:9 view 15 units tall is 26.67 units wide: half extents 13.33 x 7.5.
constexpr float kHalfWidth = 15.0f * 16 / 9 / 2;

TEST_F(CameraTest, FollowsTheTargetAndStopsAtTheBounds) {
    camera.boundsFromMap = false;
    camera.boundsMin = {0, 0};
    camera.boundsMax = {100, 20};
    struct Case {
        Vec2 hero, view;
        const char* why;
    };
    for (const Case& c : {
             Case{{50, 10}, {50, 10}, "inside: centred on the hero"},
             Case{{3, 3}, {kHalfWidth, 7.5f}, "start area: held at the bottom-left corner"},
             Case{{99, 30}, {100 - kHalfWidth, 12.5f}, "beyond the top-right corner"},
             Case{{40, -50}, {40, 7.5f}, "falling out of the level: the view stays at the bottom"},
         }) {
        const Vec2 v = viewAfterAFrame(c.hero);
        EXPECT_NEAR(v.x, c.view.x, 1e-3) << c.why;
        EXPECT_NEAR(v.y, c.view.y, 1e-3) << c.why;
    }
}

TEST_F(CameraTest, AFloorMarginLetsTheViewDropThatFarBelowTheBoundsOnly) {
    camera.boundsFromMap = false;
    camera.boundsMin = {0, 0};
    camera.boundsMax = {100, 20};
    camera.floorMargin = 2;
    EXPECT_NEAR(viewAfterAFrame({50, 3}).y, 5.5f, 1e-3) << "2 units of the margin used";
    EXPECT_NEAR(viewAfterAFrame({50, -50}).y, 5.5f, 1e-3) << "and no more";
    EXPECT_NEAR(viewAfterAFrame({50, 30}).y, 12.5f, 1e-3) << "the top stays where it was";
    Vec2 min, max;
    camera.bounds(min, max);
    EXPECT_EQ(min.y, -2.0f);
}

TEST_F(CameraTest, NarrowBoundsCentreTheViewAndOpenAxesFollowFreely) {
    camera.boundsFromMap = false;
    camera.boundsMin = {0, 5};
    camera.boundsMax = {10, 5};  // x narrower than the view, y not bounded
    const Vec2 v = viewAfterAFrame({8, -40});
    EXPECT_NEAR(v.x, 5, 1e-4);
    EXPECT_NEAR(v.y, -40, 1e-4);
}

TEST_F(CameraTest, TheScreenShapeSetsHowMuchWidthTheBoundsLeave) {
    camera.boundsFromMap = false;
    camera.boundsMax = {100, 20};
    camera.setAspect(1.0f);  // square: 15 x 15 units
    EXPECT_NEAR(viewAfterAFrame({3, 3}).x, 7.5f, 1e-4);
    camera.setAspect(21.0f / 9.0f);  // a long phone: 35 x 15 units
    EXPECT_NEAR(viewAfterAFrame({3, 3}).x, 17.5f, 1e-4);
    EXPECT_NEAR(camera.clampToBounds({3, 3}, 1.0f).x, 7.5f, 1e-4);
}

TEST_F(CameraTest, AScreenOfAnotherShapeSeesTheTargetClampedForItsOwnWidth) {
    camera.boundsFromMap = false;
    camera.boundsMax = {100, 20};
    camera.offset = {4, 0};
    viewAfterAFrame({3, 3});  // followed for a 16:9 screen: held at x 13.33
    // Drawn on a 4:3 screen the view is narrower: it may come closer to the wall, up to
    // the followed point (3 + 4) or the bound (10), not stay where 16:9 left it.
    EXPECT_NEAR(camera.viewCentre(4.0f / 3.0f).x, 10, 1e-4);
    EXPECT_NEAR(camera.viewCentre(1.0f).x, 7.5f, 1e-4);
    EXPECT_NEAR(camera.viewCentre(16.0f / 9.0f).x, kHalfWidth, 1e-4);
}

TEST_F(CameraTest, AnInfiniteMapsBoundsReachItsChunksBelowAndBesideItsNominalCells) {
    auto map = addMap(100, 20, {0, 0});
    map->infinite = true;
    // Rows 0 .. 49 from the map's top: world y 20 down to -30; a chunk left of x = 0.
    map->tileLayers.resize(1);
    map->tileLayers[0].chunks = {{0, 0, 100, 50, {}}, {-16, 0, 16, 16, {}}};
    Vec2 v = viewAfterAFrame({40, -28});
    EXPECT_NEAR(v.y, -30 + 7.5f, 1e-3) << "down into the cave under y = 0";
    v = viewAfterAFrame({-20, 30});
    EXPECT_NEAR(v.x, -16 + kHalfWidth, 1e-3);
    EXPECT_NEAR(v.y, 20 - 7.5f, 1e-3) << "the top stays the nominal one";
    map->infinite = false;
    EXPECT_NEAR(viewAfterAFrame({40, -28}).y, 7.5f, 1e-3) << "a finite map is its cells";
}

TEST_F(CameraTest, TakesItsBoundsFromTheMapUnlessToldNotTo) {
    camera.boundsMin = {-1000, -1000};
    camera.boundsMax = {1000, 1000};
    addMap(100, 20, {10, 0});
    Vec2 v = viewAfterAFrame({3, 3});
    EXPECT_NEAR(v.x, 10 + kHalfWidth, 1e-3) << "the map starts at x = 10";
    EXPECT_NEAR(v.y, 7.5f, 1e-3);
    v = viewAfterAFrame({200, 30});
    EXPECT_NEAR(v.x, 110 - kHalfWidth, 1e-3);
    EXPECT_NEAR(v.y, 12.5f, 1e-3);
    camera.boundsFromMap = false;
    v = viewAfterAFrame({200, 30});
    EXPECT_NEAR(v.x, 200, 1e-3);
    EXPECT_NEAR(v.y, 30, 1e-3);
}

TEST_F(CameraTest, WithoutATargetItStaysWherePlacedAndATargetRemovedLeavesItThere) {
    camera.boundsFromMap = false;
    viewAfterAFrame({30, 4});
    world.destroy(hero);
    world.frame(1.0f / 60);
    EXPECT_FALSE(camera.target.get());
    world.frame(1.0f / 60);
    EXPECT_NEAR(camera.entity().position().x, 30, 1e-4);
    EXPECT_NEAR(camera.entity().position().y, 4, 1e-4);
}

}  // namespace
