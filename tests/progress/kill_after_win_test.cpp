// A win is on disk when it returns: the game killed with SIGKILL right after the win
// (still running, waiting for its next command) keeps the progress for the next run.

#include <csignal>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "progress_fixture.h"
#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace progress_test {
namespace {

/// The game as a child process reading its script from a pipe that stays open.
class RunningGame final {
public:
    explicit RunningGame(const fs::path& dataDir) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDOUT_FILENO);
            for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
            const std::string content = progressContent().string(), data = dataDir.string();
            execl(SWORDBOW_BINARY, SWORDBOW_BINARY, "--headless", "--content", content.c_str(),
                  "--data-dir", data.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        in_ = toChild[1];
        out_ = fromChild[0];
    }
    ~RunningGame() {
        close(in_);
        close(out_);
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    void send(const std::string& lines) {
        ASSERT_EQ(write(in_, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    }
    /// Reads standard output up to a line starting with `prefix`; false at its end.
    bool waitForLine(const std::string& prefix) {
        std::string line;
        for (char c; read(out_, &c, 1) == 1;) {
            if (c != '\n') {
                line += c;
                continue;
            }
            if (line.starts_with(prefix)) return true;
            line.clear();
        }
        return false;
    }
    /// SIGKILL, then the exit status as waitpid gives it.
    int killHard() {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        reaped_ = true;
        return status;
    }

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    bool reaped_ = false;
};

TEST(KillAfterWinTest, ProgressSurvivesSigkillRightAfterTheWin) {
    support::TempDir data("progress");
    {
        RunningGame game(data.path());
        game.send(
            "store set LevelPassed 3\nload 4\nframes 1\nmove PlayerMovement 85 3\n"
            "frames 1\nstatus\n");
        ASSERT_TRUE(game.waitForLine("scene = 4 ")) << "the game stopped before the win";
        const int status = game.killHard();
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
    }
    const support::RunResult next = support::runBinary(
        {"--headless", "--content", progressContent().string(), "--data-dir", data.path().string()},
        "store get LevelPassed\n", data.path());
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_NE(next.out.find("store LevelPassed = 4\n"), std::string::npos) << next.out;
}

}  // namespace
}  // namespace progress_test
