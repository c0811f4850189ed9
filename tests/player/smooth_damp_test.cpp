#include "game/player/smooth_damp.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec3;

struct SmoothCase {
    const char* what;
    Vec3 current, target, state;
    float smoothTime, step;
    Vec3 result, stateAfter;
};

// Worked by hand from the formula. First row in full: s = 0.05, w = 2 / s = 40,
// x = w * dt = 0.8, k = 1 / (1 + 0.8 + 0.48 * 0.64 + 0.235 * 0.512) = 0.448930;
// d = -20, q = (0 + 40 * -20) * 0.02 = -16, v = (0 + 40 * 16) * k = 287.315,
// result = 20 + (-20 - 16) * k = 3.838529.
const SmoothCase kCases[] = {
    {"from rest toward the target",
     {0, 0, 0},
     {20, 0, 0},
     {0, 0, 0},
     0.05f,
     0.02f,
     {3.838529f, 0, 0},
     {287.31504f, 0, 0}},
    {"moving away from a negative target, y held",
     {5, 3, 0},
     {-2, 3, 0},
     {1, 0, 0},
     0.1f,
     0.02f,
     {4.582475f, 3, 0},
     {-37.13535f, 0, 0}},
    // s = 0 counts as 0.0001: k = 6.615e-8, the step lands within 0.0006 of the target.
    {"smoothing time 0 is floored",
     {0, 0, 0},
     {20, 0, 0},
     {0, 0, 0},
     0.0f,
     0.02f,
     {19.999469f, 0, 0},
     {10.58397f, 0, 0}},
    {"negative smoothing time is floored too",
     {0, 0, 0},
     {20, 0, 0},
     {0, 0, 0},
     -1.0f,
     0.02f,
     {19.999469f, 0, 0},
     {10.58397f, 0, 0}},
    // 1 + (-1 + (100 - 6.667) * 0.02) * 0.87533 = 1.759 would pass the target.
    {"overshoot lands on the target",
     {0, 0, 0},
     {1, 0, 0},
     {100, 0, 0},
     0.3f,
     0.02f,
     {1, 0, 0},
     {0, 0, 0}},
    // x passes its target but y falls back further: the dot product is negative.
    {"overshoot is judged on the whole vector",
     {0, 0, 0},
     {1, 1, 0},
     {100, -100, 0},
     0.3f,
     0.02f,
     {1.758621f, -1.742707f, 0},
     {76.64018f, -75.08403f, 0}},
    // Seen from a current already on the target nothing lies beyond it.
    {"at the target a leftover state still moves",
     {2, 0, 0},
     {2, 0, 0},
     {5, 0, 0},
     0.05f,
     0.02f,
     {2.044893f, 0, 0},
     {0.448930f, 0, 0}},
    {"a zero step changes nothing",
     {0, -4, 0},
     {-7.2f, -4, 0},
     {0, 0, 0},
     0.05f,
     0.0f,
     {0, -4, 0},
     {0, 0, 0}},
};

void expectNear(Vec3 actual, Vec3 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST(SmoothDamp, MatchesHandComputedSteps) {
    for (const SmoothCase& c : kCases) {
        Vec3 state = c.state;
        const Vec3 result = smoothDamp(c.current, c.target, state, c.smoothTime, c.step);
        expectNear(result, c.result, 1e-4f, c.what);
        expectNear(state, c.stateAfter, 1e-3f, c.what);
    }
}

TEST(SmoothDamp, OvershootResultIsExactlyTheTarget) {
    Vec3 state{100, 0, 0};
    const Vec3 result = smoothDamp({0, 0, 0}, {1, 0, 0}, state, 0.3f, 0.02f);
    EXPECT_EQ(result, (Vec3{1, 0, 0}));
    EXPECT_EQ(state, (Vec3{0, 0, 0}));
}

TEST(SmoothDamp, StateCarriesIntoTheNextStep) {
    Vec3 state;
    const Vec3 first = smoothDamp({0, 0, 0}, {20, 0, 0}, state, 0.05f, 0.02f);
    const Vec3 second = smoothDamp(first, {20, 0, 0}, state, 0.05f, 0.02f);
    expectNear(second, {9.520028f, 0, 0}, 1e-4f, "second step");
    expectNear(state, {257.96854f, 0, 0}, 1e-3f, "second step");
}

}  // namespace
