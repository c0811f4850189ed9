// The replay file: inputs as runs, the end state and its hash, and the messages a
// damaged file gets.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/player/replay_file.h"

namespace {

using replays::FrameInput;

// Checks that replay inputs and whole replay files survive being written and read back, and that
// damaged ones are refused with a message that names the fault. The tests start at the run
// encoding of the inputs, go on to the end state's text and hash, then to complete files that
// carry both. Each test builds its own values and shares no state with the others, so they can run
// in any order.
std::vector<FrameInput> frames(std::initializer_list<FrameInput> list) { return list; }

// A run is a frame count, an axis letter and the presses. Presses belong to the run's first frame
// alone, so a press on a later frame has to start a new run even when the axis stays the same.
TEST(ReplayInputs, RunsHoldTheAxisAndPressOnlyInTheirFirstFrame) {
    // The first three frames fold into 3Rj, as only the first presses. The last two both press, so
    // they stay 1Rj 1Rj: 2Rj would lose the second press.
    const std::vector<FrameInput> inputs = frames({
        {1, true, false, false},
        {1},
        {1},
        {0},
        {-1, false, true, true},
        {-1},
        {1, true},
        {1, true},
    });
    const std::string runs = replays::encodeInputs(inputs);
    EXPECT_EQ(runs, "3Rj 1. 2Lsb 1Rj 1Rj");
    EXPECT_EQ(replays::decodeInputs(runs), inputs);
    EXPECT_TRUE(replays::decodeInputs("").empty());
}

TEST(ReplayInputs, BadRunsAreNamed) {
    // The last count is refused as a count, for its eight digits, before any limit on the total
    // matters.
    const struct {
        const char* runs;
        const char* why;
    } cases[] = {
        {"R", "starts with its frame count"},
        {"0R", "at least one frame"},
        {"5", "axis letter"},
        {"5X", "L, . or R"},
        {"5Rjj", "each at most once"},
        {"5Rq", "presses are j, s and b"},
        {"99999999R", "starts with its frame count"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runs);
        try {
            // A good run goes first, so the message has to pick out the faulty run and not just
            // blame the start of the text.
            replays::decodeInputs(std::string("4R ") + c.runs);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.runs), std::string::npos) << e.what();
        }
    }
}

TEST(ReplayState, TheHashSeesEveryFieldButNotNoiseBelowAThousandth) {
    replays::EndState base{85.25f, 3.0f, 70, 9, 2, 400};
    replays::EndState noisy = base;
    // Both shifts vanish at three decimals: 2.99999 is still written as 3.000.
    noisy.x += 1e-5f;
    noisy.y -= 1e-5f;
    EXPECT_EQ(base.hash(), noisy.hash());
    EXPECT_EQ(base.text(), "x=85.250 y=3.000 health=70 arrows=9 enemies=2 frames=400");
    replays::EndState negative = base;
    // Plain formatting to three decimals would give -0.000, so two states that count as equal
    // would differ in their text.
    negative.y = -0.0001f;
    EXPECT_EQ(negative.text().find("y=-"), std::string::npos) << "-0 rounds to 0";
    negative.y = -1.5f;
    EXPECT_NE(negative.text().find("y=-1.500"), std::string::npos);

    // Edits a fresh copy of the base each time, so a changed hash can come only from the one field
    // edited.
    auto changed = [&](auto edit) {
        replays::EndState s = base;
        edit(s);
        return s.hash() != base.hash();
    };
    EXPECT_TRUE(changed([](auto& s) { s.x += 0.01f; }));
    EXPECT_TRUE(changed([](auto& s) { s.y += 0.01f; }));
    EXPECT_TRUE(changed([](auto& s) { s.health -= 10; }));
    EXPECT_TRUE(changed([](auto& s) { s.arrows -= 1; }));
    EXPECT_TRUE(changed([](auto& s) { s.enemies -= 1; }));
    EXPECT_TRUE(changed([](auto& s) { s.frames += 1; }));
}

TEST(ReplayFile, ReadsBackWhatItWrites) {
    replays::Replay replay;
    replay.level = 13;
    // The axis goes -1, 0, 1 and changes on every frame, so no two frames share a run. That gives
    // 300 runs, over 900 characters, which must be wrapped to pass the length check below.
    for (int i = 0; i < 300; ++i)
        replay.inputs.push_back({static_cast<std::int8_t>(i % 3 - 1), i % 7 == 0});
    replay.end = {85.1f, 4.0f, 60, 8, 1, 300};
    replay.hash = replay.end.hash();
    const std::string text = replays::formatReplay(replay);
    // Measures each line up to its newline, which is not counted.
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
         start = end + 1)
        EXPECT_LE(end - start, 100u) << "lines stay short for a readable diff";

    const replays::Replay back = replays::parseReplay(text, "level13.replay");
    EXPECT_EQ(back.level, 13);
    EXPECT_EQ(back.inputs, replay.inputs);
    EXPECT_EQ(back.hash, replay.hash);
    // Compared as text because the file holds three decimals, and 85.1 has no exact float to
    // compare with.
    EXPECT_EQ(back.end.text(), replay.end.text());
    EXPECT_FALSE(back.timeMs || back.levelFiles || !back.path.empty()) << "a recorded run has none";
}

TEST(ReplayFile, ABestRunKeepsItsTimeLevelFilesAndPath) {
    replays::Replay run;
    run.level = 4;
    run.inputs = {{1, true}, {1}, {0, false, true}};
    run.end = {85.1f, 4.0f, 60, 8, 1, 3};
    run.hash = run.end.hash();
    run.timeMs = 31420;
    // The leading zeros show that the fingerprint is padded to its full 16 digits.
    run.levelFiles = 0x00ff00ff12345678ull;
    // Steps of 0.125 are exact both in a float and in three decimals, so the points can be
    // compared for equality after reading. Point 0 is written 3.000,-1.500,0L and point 1 is
    // 3.125,-0.500,1: the L stands only where the flag is set.
    for (int i = 0; i < 200; ++i)
        run.path.push_back({3.0f + i * 0.125f, -1.5f + i % 3, i % 4, i % 5 == 0});
    const std::string text = replays::formatReplay(run);
    // Also pins the order of the optional sections: time, files, then path, with the points
    // starting on a line of their own.
    EXPECT_NE(
        text.find("\ntime 31420\nfiles 00ff00ff12345678\npath\n3.000,-1.500,0L 3.125,-0.500,1 "),
        std::string::npos)
        << text.substr(0, 300);
    const replays::Replay back = replays::parseReplay(text, "level04.replay");
    EXPECT_EQ(back.inputs, run.inputs);
    EXPECT_EQ(back.timeMs, run.timeMs);
    EXPECT_EQ(back.levelFiles, run.levelFiles);
    EXPECT_EQ(back.path, run.path);
}

TEST(ReplayFile, DamagedFilesNameTheLineAndTheFault) {
    const std::string good =
        "swordbow replay 1\nlevel 2\nstate x=85.000 y=3.000 health=80 arrows=9 enemies=0 "
        "frames=5\nhash 00000000000000ff\ninputs\n5R\n";
    // Each text is right up to its fault, so the line number tells how far reading got. The bare
    // state line is no obstacle to that: the faults expected after it are on later lines. Two runs
    // of 999999 are each within the limit, but together make 1999998 frames, over 1000000.
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"", "f.replay: line 1: the file ends before \"swordbow replay 1\""},
        {"swordbow replay 2\n", "f.replay: line 1: expected \"swordbow replay 1\""},
        {"swordbow replay 1\nlevel x\n",
         "f.replay: line 2: the level is a build index of 1 or more"},
        {"swordbow replay 1\nlevel 0\n", "f.replay: line 2: the level is a build index"},
        {"swordbow replay 1\nlevel 2\nhash 1\n", "f.replay: line 3: expected \"state \""},
        {"swordbow replay 1\nlevel 2\nstate \nhash 12\n", "f.replay: line 4: the hash is 16"},
        {"swordbow replay 1\nlevel 2\nstate \nhash 00000000000000ff\ninputs\n5R\n5Z\n",
         "f.replay: line 7: inputs: run \"5Z\""},
        {"swordbow replay 1\nlevel 2\nstate \nhash 00000000000000ff\ninputs\n999999R 999999R\n",
         "f.replay: line 6: inputs: run \"999999R\": more than 1000000 frames"},
        {"swordbow replay 1\nlevel 2\nstate \nhash 00000000000000ff\ninputs\n5R\ntime 0\n",
         "f.replay: line 7: the time is a whole number of milliseconds, 1 or more"},
        {"swordbow replay 1\nlevel 2\nstate \nhash 00000000000000ff\ninputs\ntime 12s\n",
         "f.replay: line 6: the time is a whole number"},
        {"swordbow replay 1\nlevel 2\nstate \nhash 00000000000000ff\ninputs\nfiles 12\n",
         "f.replay: line 6: the files' fingerprint is 16 hexadecimal digits"},
        {"swordbow replay 1\nlevel 2\nstate \nhash 00000000000000ff\ninputs\npath\n1,2,3 1,2\n",
         "f.replay: line 7: path: point \"1,2\""},
        {"swordbow replay 1\nlevel 2\nstate \nhash 00000000000000ff\ninputs\npath\n1,2,3R\n",
         "f.replay: line 7: path: point \"1,2,3R\""},
        {"swordbow replay 1\nlevel 2\nstate \nhash 00000000000000ff\ninputs\npath\nnan,2,3\n",
         "f.replay: line 7: path: point \"nan,2,3\""},
        {"swordbow replay 1\nlevel 2\nstate \nhash 00000000000000ff\ninputs\npath\n1,2,-3\n",
         "f.replay: line 7: path: point \"1,2,-3\""},
    };
    // The control: a file of the same shape without a fault must be accepted.
    EXPECT_NO_THROW(replays::parseReplay(good, "f.replay"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            replays::parseReplay(c.text, "f.replay");
            ADD_FAILURE() << "accepted";
        } catch (const replays::ReplayError& e) {
            // Searching backwards from position 0 can match only at the start, so this is a
            // starts-with test. The expected messages may therefore stop early, but must include
            // the file name and line.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

}  // namespace
