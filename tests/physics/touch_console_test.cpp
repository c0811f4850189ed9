// The console's touch: OTHER's first collider enters OBJECT's trigger now.

#include "physics_fixture.h"
#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace physics_test {
namespace {

using support::RunResult;

// Each call gets its own temporary data folder, which lives until the run has returned. The
// content folder is found beside this source file through `__FILE__`, so that path must still be
// valid when the test runs.
RunResult run(const std::string& script) {
    support::TempDir data("physics");
    return support::runInProcess(script, std::filesystem::path(__FILE__).parent_path() / "content",
                                 data.path());
}

TEST(TouchCommand, OthersFirstColliderEntersTheObjectsTriggerNow) {
    // The list is static and the script runs in this process, so entries left by an earlier test
    // would fail the exact comparison below.
    TriggerLog::calls.clear();
    const RunResult r =
        run("touch Spikes Hero\n"
            "touch Spikes Body\n"
            "touch Sleeping Hero\n"  // inactive: takes no calls
            "frames 3\n"             // far apart: no contact of their own
            "touch Spikes Hero\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // Four touches give three entries, since the inactive Sleeping adds none. "Feet" shows that
    // the recorded name is the entity holding the collider, not Hero as typed.
    EXPECT_THAT(TriggerLog::calls, ::testing::ElementsAre("enter Spikes Feet", "enter Spikes Body",
                                                          "enter Spikes Feet"));
    EXPECT_NE(
        r.out.find("log: enter Spikes Feet\nlog: enter Spikes Body\nlog: enter Spikes Feet\n"),
        std::string::npos)
        << r.out;
}

TEST(TouchCommand, FaultsNameTheLine) {
    struct Case {
        const char* script;
        const char* err;
    };
    const Case cases[] = {
        {"touch Spikes Sign\n", "error: line 1: Sign has no collider\n"},
        {"# first\ntouch Spikes Nobody\n", "error: line 2: unknown object 'Nobody'"},
        {"touch Ghost Hero\n", "error: line 1: unknown object 'Ghost'"},
        {"touch Spikes\n", "error: line 1: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const RunResult r = run(c.script);
        EXPECT_EQ(r.status, 2);
        // `rfind` from position 0 can only match at the very start, so this is a prefix test.
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
    }
}

}  // namespace
}  // namespace physics_test
