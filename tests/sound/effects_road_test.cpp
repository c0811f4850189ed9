// The game's effects asked for where they happen, through the built game and its console
// (no sound device: the console reads how often each was asked for).

#include <gmock/gmock.h>

#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace {

TEST(EffectsRoadTest, PlayAndMenusAskForTheirEffects) {
    support::TempDir scratch("effects");
    const auto r = support::runBinary(
        {"--headless", "--content", SWORDBOW_CONTENT, "--data-dir",
         (scratch.path() / "data").string()},
        // Standing on the start ground is no landing; a jump is one jump and one landing.
        "load 1\n"
        "frames 60\n"
        "sound land\n"
        "down Jump\n"
        "frames 150\n"
        "sound jump\n"
        "sound land\n"
        // A swing; a shot with arrows left, none without.
        "call PlayerMovement PlayerMovement.SwordAttack\n"
        "sound sword_swing\n"
        "call PlayerMovement PlayerMovement.BowShoot\n"
        "set PlayerMovement.BowUse 1\n"
        "call PlayerMovement PlayerMovement.BowShoot\n"
        "sound arrow_shot\n"
        // Action buttons make their action's sound, not a click.
        "press Sword\n"
        "sound click\n"
        "sound sword_swing\n"
        // A drop below the level's lowest ground sounds once, however long the fall.
        "move PlayerMovement 20 -10\n"
        "frames 200\n"
        "sound fall\n"
        // Many frames past the end line are one win.
        "move PlayerMovement 86 5\n"
        "frames 10\n"
        "sound win\n"
        // Menu buttons click; a locked level button says so and does nothing else.
        "load 0\n"
        "frames 2\n"
        "press Levels\n"
        "press Level30\n"
        "sound click\n"
        "sound locked\n",
        scratch.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.lines(),
                ::testing::ElementsAre("sound land played = 0", "sound jump played = 1",
                                       "sound land played = 1", "sound sword_swing played = 1",
                                       "sound arrow_shot played = 1", "sound click played = 0",
                                       "sound sword_swing played = 2", "sound fall played = 1",
                                       "sound win played = 1", "press Level30 ignored",
                                       "sound click played = 1", "sound locked played = 1"));
}

}  // namespace
