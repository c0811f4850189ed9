// The end line counts at any height, so what lies below a level must not let a falling
// hero drift past it: the wall under the end line stops it, and the fall reloads.

#include <gtest/gtest.h>

#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace {

TEST(EndLine, AHeroFallingUnderTheGroundCannotDriftPastIt) {
    for (const int level : {1, 35, 70}) {
        SCOPED_TRACE("build index " + std::to_string(level));
        support::TempDir data("end-line"), scratch("end-line-run");
        // Below the ground, left of the end, running right for three game seconds.
        std::string script = "load " + std::to_string(level) +
                             "\nframes 2\nmove PlayerMovement 76 -2\naxis Horizontal 1\n";
        script += "frames 180\nstore get LevelPassed\n";
        const support::RunResult r = support::runBinary(
            {"--headless", "--content", SWORDBOW_CONTENT, "--data-dir", data.path().string()},
            script, scratch.path());
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.lines().back(), "store LevelPassed absent");
    }
}

}  // namespace
