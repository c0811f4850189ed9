#pragma once

// Runs console scripts in-process (runHeadless on string streams) or through the
// built executable, each run with a fresh data folder unless one is given.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/headless_runner.h"

namespace console_test {

namespace fs = std::filesystem;

/// Content folder whose scenes use engine components only (the executable loads it).
inline fs::path plainContent() { return fs::path(SWORDBOW_TEST_DATA) / "console/content"; }
/// Content folder whose scenes use the test-only Probe component.
inline fs::path probeContent() { return fs::path(SWORDBOW_TEST_DATA) / "console/probe_content"; }

/// A folder removed at the end of the test.
class TempDir final {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "swordbow-console-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
    /// Standard output cut into lines.
    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) result.push_back(line);
        return result;
    }
};

/// Runs `script` in-process on a World over `content`.
inline RunResult runInProcess(const std::string& script, const fs::path& content,
                              const fs::path& dataDir) {
    app::AppOptions options;
    options.headless = true;
    options.contentDir = content;
    options.dataDir = dataDir;
    std::istringstream in(script);
    std::ostringstream out, err;
    RunResult result;
    result.status = app::runHeadless(options, in, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

inline std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string shellQuoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

/// Runs the built executable with `args`, `input` on its standard input, from `cwd`.
inline RunResult runBinary(const std::vector<std::string>& args, const std::string& input,
                           const fs::path& scratch, const fs::path& cwd = fs::current_path()) {
    const fs::path in = scratch / "stdin.txt", out = scratch / "stdout.txt",
                   err = scratch / "stderr.txt";
    std::ofstream(in) << input;
    std::string command = "cd " + shellQuoted(cwd.string()) + " && " + shellQuoted(SWORDBOW_BINARY);
    for (const auto& arg : args) command += " " + shellQuoted(arg);
    command += " < " + shellQuoted(in.string()) + " > " + shellQuoted(out.string()) + " 2> " +
               shellQuoted(err.string());
    const int raw = std::system(command.c_str());
    RunResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = readFile(out);
    result.err = readFile(err);
    return result;
}

}  // namespace console_test
