// Tile ground: merged boxes, and bodies running across what were tile seams.

#include <array>
#include <cmath>
#include <random>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::GroundRect;
using ::testing::ElementsAreArray;

/// A grid from rows of text, top row first: '#' solid.
engine::TileGrid gridOf(std::vector<std::string> rows, engine::Vec2 origin = {},
                        engine::Vec2 cell = {1.0f, 1.0f}) {
    engine::TileGrid grid;
    grid.rows = static_cast<int>(rows.size());
    // The width comes from the first row, so there must be at least one row, and the others must
    // be as long.
    grid.columns = static_cast<int>(rows.front().size());
    grid.origin = origin;
    grid.cellSize = cell;
    // Grid row 0 is the bottom one while the text starts at the top: with three rows, row 0 reads
    // `rows[2]`. The lambda holds its own copy of the text, since the parameter is gone once the
    // grid is returned.
    grid.solid = [rows](int col, int row) { return rows[rows.size() - 1 - row][col] == '#'; };
    return grid;
}

TEST(TileGroundMerge, RowRunsThenEqualRunsStacked) {
    struct Case {
        const char* name;
        engine::TileGrid grid;
        std::vector<GroundRect> rects;
    };
    // Runs stack only when their left and right ends agree. In "step up" the two full rows become
    // one box up to y 2, and the shorter run on top stays apart.
    const Case cases[] = {
        {"flat", gridOf({"####", "####"}), {{{0, 0}, {4, 2}}}},
        {"empty", gridOf({"....", "...."}), {}},
        {"gap", gridOf({"##..##"}), {{{0, 0}, {2, 1}}, {{4, 0}, {6, 1}}}},
        {"step up", gridOf({"..##", "####", "####"}), {{{0, 0}, {4, 2}}, {{2, 2}, {4, 3}}}},
        {"hollow below the surface keeps the surface whole",
         gridOf({"######", "#.##.#"}),
         {{{0, 0}, {1, 1}}, {{2, 0}, {4, 1}}, {{5, 0}, {6, 1}}, {{0, 1}, {6, 2}}}},
        {"origin and cell size",
         gridOf({"##"}, {10.0f, -2.0f}, {0.5f, 2.0f}),
         {{{10.0f, -2.0f}, {11.0f, 0.0f}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The match is in order: boxes come by their bottom row, then from left to right.
        EXPECT_THAT(engine::mergeSolidCells(c.grid), ElementsAreArray(c.rects));
    }
}

TEST(TileGroundOutline, OutlinesKeepTheSolidOnTheirLeftWithCornersOnly) {
    using Loop = std::vector<engine::Vec2>;
    struct Case {
        const char* name;
        engine::TileGrid grid;
        std::vector<Loop> outlines;
    };
    // An outer outline runs counter-clockwise from its lowest left corner, and points along a
    // straight side are dropped: "flat" is six cells but four corners. In the hole the first side
    // goes from (2, 1) to (1, 1), leftwards, which puts the solid row below it on the left. Where
    // two cells touch at (1, 1), both loops have that corner.
    const Case cases[] = {
        {"flat", gridOf({"###", "###"}), {{{0, 0}, {3, 0}, {3, 2}, {0, 2}}}},
        {"empty", gridOf({"...", "..."}), {}},
        {"gap",
         gridOf({"#.#"}),
         {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{2, 0}, {3, 0}, {3, 1}, {2, 1}}}},
        {"step up", gridOf({".#", "##"}), {{{0, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 1}, {0, 1}}}},
        {"hole: clockwise inside",
         gridOf({"###", "#.#", "###"}),
         {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}, {{2, 1}, {1, 1}, {1, 2}, {2, 2}}}},
        {"cells touching at a corner are apart",
         gridOf({".#", "#."}),
         {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}}},
        {"origin and cell size",
         gridOf({"##"}, {10.0f, -2.0f}, {0.5f, 2.0f}),
         {{{10.0f, -2.0f}, {11.0f, -2.0f}, {11.0f, 0.0f}, {10.0f, 0.0f}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(engine::outlineSolidCells(c.grid), ElementsAreArray(c.outlines));
    }
}

TEST(TileGroundMerge, EachCellIsInOneBoxSpanningItsWholeRowRun) {
    // So a surface (the top of a run) or a ceiling (its bottom) is one box's side.
    const engine::TileGrid grid = gridOf({
        "......##........",
        "..#####....###..",
        "################",
        "##.###.#####.###",
        "#..#.....##...##",
    });
    // Cells are 1 by 1 from the origin, so box coordinates can be compared with columns and rows
    // directly.
    const auto rects = engine::mergeSolidCells(grid);
    for (int row = 0; row < grid.rows; ++row)
        for (int col = 0; col < grid.columns; ++col) {
            if (!grid.solid(col, row)) continue;
            // Boxes are half open, so a cell on the border of two boxes counts for one of them.
            // Zero owners would be a hole in the ground, two an overlap.
            int owners = 0;
            for (const GroundRect& r : rects)
                owners += col >= r.min.x && col < r.max.x && row >= r.min.y && row < r.max.y;
            EXPECT_EQ(owners, 1) << "cell " << col << "," << row;
            // The box holding this cell spans the cell's whole run in its row.
            int left = col, right = col;
            while (left > 0 && grid.solid(left - 1, row)) --left;
            while (right + 1 < grid.columns && grid.solid(right + 1, row)) ++right;
            for (const GroundRect& r : rects)
                if (col >= r.min.x && col < r.max.x && row >= r.min.y && row < r.max.y) {
                    EXPECT_EQ(r.min.x, left) << "cell " << col << "," << row;
                    // `right` is the last solid column and the box ends after it: a run over
                    // columns 0 to 15 has its maximum at 16.
                    EXPECT_EQ(r.max.x, right + 1) << "cell " << col << "," << row;
                }
        }
}

TEST_F(PhysicsTest, BodyRunsAcrossTileGroundWithoutSnagging) {
    // Ground 60 cells wide with holes under its surface, so it is made of several boxes.
    std::string top(60, '#'), below(60, '#');
    // Holes at columns 3, 7 and so on to 59, in the lower row, so the surface itself stays
    // unbroken.
    for (int col = 3; col < 60; col += 4) below[col] = '.';
    engine::Entity& ground = make("Ground", {0.0f, 0.0f}, 8);
    // Two rows from y -2 put the surface at y 0.
    engine::TileGrid grid = gridOf({top, below}, {0.0f, -2.0f});
    engine::addTileGround(ground, grid);

    engine::Entity& hero = make("Hero", {2.0f, 0.6f}, 9);
    engine::Rigidbody2D& b = body(hero);
    box(hero, {0.8f, 0.9f}).setFriction(0.0f);
    engine::Entity& feet = make("Feet", {0.0f, 0.0f}, 9, &hero);
    // The circle reaches 0.5 below the hero's centre and the box 0.45, so the hero runs on the
    // circle.
    feet.setLocalPosition({0.0f, -0.3f, 0.0f});
    feet.add<engine::CircleCollider2D>().setRadius(0.2f);
    feet.get<engine::CircleCollider2D>()->setFriction(0.0f);
    // The hero starts 0.1 above its resting height; the landing must be over before speeds and
    // heights are measured.
    step(50);  // settle
    ASSERT_NEAR(b.velocity().y, 0.0f, 1e-3f);

    b.setVelocity({8.0f, 0.0f});
    float lowest = hero.position().y, highest = lowest;
    // 54 units at 0.16 a step take about 338 steps; the cap keeps a stuck hero from looping on,
    // and the distance check after the loop then fails.
    for (int i = 0; i < 400 && hero.position().x < 56.0f; ++i) {
        step();
        EXPECT_NEAR(b.velocity().x, 8.0f, 1e-3f) << "at x " << hero.position().x;
        EXPECT_NEAR(b.velocity().y, 0.0f, 0.05f) << "at x " << hero.position().x;
        lowest = std::min(lowest, hero.position().y);
        highest = std::max(highest, hero.position().y);
    }
    EXPECT_GE(hero.position().x, 56.0f);
    // Catches small hops that stay within the speed tolerance of a single step.
    EXPECT_LT(highest - lowest, 0.01f);
    // The ground is listed once, however many edges lie in the circle.
    EXPECT_EQ(names(physics.overlapCircleAll({30.0f, -0.1f}, 0.2f, layers({8}))), "Ground");
}

TEST_F(PhysicsTest, BodyJumpingUpAWallOfTilesWhilePressingIntoItIsNotCaught) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;  // the wall is the left side of the raised part
    };
    // In all three the wall's left side is at x 4 for its full height; what differs is the shape
    // behind it, and with it how the rows merge into boxes.
    const Case cases[] = {
        {"staircase behind the wall", {"....####....", "....######..", "############"}},
        {"overhang behind the wall",
         {"....#####...", "....###.....", "....########", "############"}},
        {"plain wall", {"....####....", "....####....", "############"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A world for each case, so grounds at the same place don't mix.
        engine::World fresh;
        engine::Entity& ground = fresh.createEntity("Ground");
        ground.setLayer(8);
        engine::addTileGround(ground, gridOf(c.rows));
        engine::Entity& hero = fresh.createEntity("Hero");
        hero.setPosition({3.0f, 1.5f, 0.0f});
        auto& b = hero.add<engine::Rigidbody2D>();
        hero.add<engine::BoxCollider2D>().setSize({0.8f, 0.9f});
        hero.get<engine::BoxCollider2D>()->setFriction(0.0f);
        for (int i = 0; i < 50; ++i) fresh.frame(engine::Time::kFixedDeltaTime);
        b.setVelocity({3.0f, 0.0f});  // into the wall at x = 4
        for (int i = 0; i < 20; ++i) fresh.frame(engine::Time::kFixedDeltaTime);
        // Half the hero's width from the wall. It had 0.6 units to go and time for 1.2, so it is
        // pressed against the wall by now.
        ASSERT_NEAR(hero.position().x, 4.0f - 0.4f, 0.03f);

        // Cells are one unit high and start at y 0, so the number of rows is the height of the
        // wall.
        const float top = static_cast<float>(c.rows.size());
        // Enough for a rise of almost 10 units (14 * 14 / (2 * 9.81)), well over the highest wall
        // of 4.
        b.setVelocity({3.0f, 14.0f});
        float vy = 14.0f;
        // Speed that gravity takes in one step, about 0.196.
        const float g = 9.81f * engine::Time::kFixedDeltaTime;
        // Ends once the hero's underside is over the wall or the rise is spent; the check after
        // the loop tells which.
        while (vy > 0.0f && hero.position().y - 0.45f < top) {
            fresh.frame(engine::Time::kFixedDeltaTime);
            // The wall stops the sideways speed, so it is set again after each step, with the
            // vertical speed left as the step made it.
            b.setVelocity({3.0f, b.velocity().y});  // keeps pressing
            EXPECT_NEAR(b.velocity().y, vy - g, 1e-3f) << "at y " << hero.position().y;
            // The next step is compared with the measured speed, so small differences don't add
            // up.
            vy = b.velocity().y;
        }
        EXPECT_GE(hero.position().y - 0.45f, top);
    }
}

TEST_F(PhysicsTest, BodySlidingDownAWallOfTilesWhilePressingIntoItIsNotCaught) {
    // The wall at x = 4 is two boxes' sides, meeting at y = 3, when boxes are merged.
    const std::vector<std::string> rows{
        "....####..",
        "....######",
        "....######",
        "##########",
    };
    // Different heights make the steps fall at different distances from the seam, as a catch may
    // show at some of them and not at others.
    for (const float above : {0.002f, 0.01f, 0.03f, 0.06f, 0.1f, 0.2f}) {
        SCOPED_TRACE("starting " + std::to_string(above) + " above the seam");
        engine::World fresh;
        engine::Entity& ground = fresh.createEntity("Ground");
        engine::addTileGround(ground, gridOf(rows));
        engine::Entity& hero = fresh.createEntity("Hero");
        // Already touching the wall: 3.6 plus half the width is 4. The underside starts `above`
        // over the seam.
        hero.setPosition({3.6f, 3.0f + 0.45f + above, 0.0f});
        auto& b = hero.add<engine::Rigidbody2D>();
        hero.add<engine::BoxCollider2D>().setSize({0.8f, 0.9f});
        hero.get<engine::BoxCollider2D>()->setFriction(0.0f);
        float vy = 0.0f;
        const float g = 9.81f * engine::Time::kFixedDeltaTime;
        // The floor is at y 1. The fall is at most about 0.13 a step here, so stopping at 1.2
        // keeps the landing out of the measured steps.
        while (hero.position().y - 0.45f > 1.2f) {
            b.setVelocity({2.0f, b.velocity().y});  // pressing into the wall
            fresh.frame(engine::Time::kFixedDeltaTime);
            EXPECT_NEAR(b.velocity().y, vy - g, 1e-3f) << "at y " << hero.position().y;
            // A caught body may never get down to 1.2, which would keep this loop running; one
            // failure is enough.
            if (std::fabs(b.velocity().y - (vy - g)) > 1e-3f) break;
            vy = b.velocity().y;
        }
    }
}

TEST_F(PhysicsTest, BuildTileGroundMakesOneStaticGroundEntityOnItsLayer) {
    engine::Entity& ground = engine::buildTileGround(world, gridOf({"###", "#.#"}), 8);
    EXPECT_EQ(ground.name(), "Ground");
    EXPECT_EQ(ground.layer(), 8);
    const auto* collider = ground.get<engine::TileGroundCollider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->inWorld());
    // Two single cells below and the full run above. The gap between the cells is open at the
    // bottom, so it is a notch in the one outline and no second loop.
    EXPECT_EQ(collider->solid().size(), 3u);
    EXPECT_EQ(collider->outlines().size(), 1u);
    // Solid inside, not only along its outline.
    EXPECT_TRUE(physics.overlapCircle({1.5f, 1.5f}, 0.0f, layers({8})));
    // The notch, under the solid cell probed before.
    EXPECT_FALSE(physics.overlapCircle({1.5f, 0.5f}, 0.0f, layers({8})));
    EXPECT_FALSE(physics.overlapCircle({1.5f, 1.5f}, 0.0f, layers({9})));
}

// Rectangles of many heights (tall walls, short shelves): every cell's inside is found
// solid exactly where the grid has a tile.
TEST_F(PhysicsTest, TileGroundInsideIsSolidExactlyWhereTheGridHasTiles) {
    const std::vector<std::string> rows{"#.....#", "#.###.#", "#.....#", "#..#..#", "#######"};
    engine::buildTileGround(world, gridOf(rows), 8);
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (std::size_t col = 0; col < rows[row].size(); ++col) {
            // Text row 0 is the top one, so its centre is at y 4.5. A cell's centre is half a unit
            // from its sides, and with radius 0 the answer has to come from the inside test, not
            // from an edge nearby.
            const engine::Vec2 centre{col + 0.5f, (rows.size() - 1 - row) + 0.5f};
            EXPECT_EQ(physics.overlapCircle(centre, 0.0f, layers({8})), rows[row][col] == '#')
                << "cell " << col << ", row " << row << " from the top";
        }
}

// Tile ground finds the edges near a query, and the side of points away from them, from
// a grid of its own. Against the broad phase's answers (the same world with a crowd far
// away) and, for points well inside a tile or a gap, against the rows themselves: on
// random ground placed, scaled, mirrored and moved, with circles on and around the
// tiles' corners and edges.
TEST_F(PhysicsTest, TileGroundQueriesFindWhatTheBroadPhaseFinds) {
    // `movedTo` is a full position, not a distance; it equals `at` where the ground stays put.
    struct Placement {
        const char* name;
        engine::Vec3 at, scale;
        engine::Vec3 movedTo;  // after the ground joined the world
    };
    const Placement placements[] = {
        {"as built", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}},
        {"placed and scaled", {3.25f, -1.5f, 0}, {0.5f, 2.0f, 1}, {3.25f, -1.5f, 0}},
        {"mirrored", {30.0f, 0, 0}, {-1, 1, 1}, {30.0f, 0, 0}},
        {"moved", {0, 0, 0}, {1, 1, 1}, {-7.5f, 2.25f, 0}},
    };
    // A fixed seed. The ground is the same for the four placements, while the queries differ, as
    // the generator runs on.
    std::mt19937 random(12);
    std::vector<std::string> rows(10, std::string(24, '.'));
    for (auto& row : rows)
        for (char& cell : row) cell = random() % 100 < 45 ? '#' : '.';
    rows.front()[0] = '#';  // a lone far corner stretches the grid's cells
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.name);
        engine::World fresh;
        engine::Entity& ground = fresh.createEntity("Ground");
        ground.setLayer(8);
        ground.setPosition(p.at);
        ground.setLocalScale(p.scale);
        engine::addTileGround(ground, gridOf(rows));
        // Moves the collider after it was built, so lookups kept from the first place would give
        // wrong answers in the last case.
        ground.setPosition(p.movedTo);
        fresh.frame(engine::Time::kFixedDeltaTime);

        struct Query {
            engine::Vec2 centre;
            float radius;
        };
        std::vector<Query> queries;
        // Wide enough for the ground in all placements with room around it: from x -7.5 when moved
        // to 30 when mirrored, and from y -1.5 to 18.5 when scaled.
        std::uniform_real_distribution<float> x(-10.0f, 35.0f), y(-5.0f, 22.0f);
        const float offsets[] = {0.0f, 0.004f, -0.006f, 0.011f, 0.2f};
        // One query in four stays where it fell. The others snap first: 3.27 becomes 3.5, then
        // perhaps 3.511.
        for (int i = 0; i < 3000; ++i) {
            // Most on a whole or half unit plus a small step: where edges and corners are.
            engine::Vec2 c{x(random), y(random)};
            if (i % 4 != 0)
                c = {std::round(c.x * 2.0f) / 2.0f + offsets[random() % 5],
                     std::round(c.y * 2.0f) / 2.0f + offsets[random() % 5]};
            queries.push_back({c, std::array{0.0f, 0.01f, 0.2f, 0.6f}[random() % 4]});
        }
        engine::Physics2D& physics = fresh.physics();
        // Answers taken while the ground is the world's sole collider; they are the reference for
        // the second pass.
        std::vector<bool> alone;
        int found = 0;
        for (const Query& q : queries) {
            alone.push_back(physics.overlapCircle(q.centre, q.radius, layers({8})));
            found += alone.back();
            // Undoes the placement to get cell units. Mirrored at 30 with scale -1, x 25.5 gives
            // column 4.5, inside column 4.
            const float col = (q.centre.x - p.movedTo.x) / p.scale.x;
            const float row = (q.centre.y - p.movedTo.y) / p.scale.y;
            const bool clear = std::fabs(col - std::round(col)) > 0.02f &&
                               std::fabs(row - std::round(row)) > 0.02f;
            // A circle with a radius may touch a neighbouring tile, and a point within 0.02 of a
            // cell border is too close to call from the text, so both are left to the comparison
            // below.
            if (q.radius != 0.0f || !clear) continue;
            // Checked before the rows are read: outside the grid the expected answer is false and
            // the index would be out of range.
            const bool onGrid = col >= 0.0f && col < 24.0f && row >= 0.0f && row < 10.0f;
            EXPECT_EQ(
                alone.back(),
                onGrid &&
                    rows[9 - static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] == '#')
                << "point (" << q.centre.x << ", " << q.centre.y << ")";
        }
        // Of 3000 queries a fair share must hit and a fair share miss, or the comparison would
        // prove little.
        EXPECT_GT(found, 200);
        EXPECT_LT(found, 2700);
        // Must come after the first pass, as it switches the queries to the broad phase. The crowd
        // is on the queried layer too, but thousands of units away.
        crowd(fresh);
        for (std::size_t i = 0; i < queries.size(); ++i) {
            const Query& q = queries[i];
            // Stops at the first difference, since one fault could otherwise fail thousands of
            // queries.
            ASSERT_EQ(physics.overlapCircle(q.centre, q.radius, layers({8})), alone[i])
                << "circle at (" << q.centre.x << ", " << q.centre.y << ") r " << q.radius;
            ASSERT_EQ(names(physics.overlapCircleAll(q.centre, q.radius, layers({8}))),
                      alone[i] ? "Ground" : "");
        }
    }
}

}  // namespace
}  // namespace physics_test
