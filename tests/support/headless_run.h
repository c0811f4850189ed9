#pragma once

// Runs a console script headless: in-process (runHeadless on string streams) or through
// the built executable, and hands back the exit status and both outputs.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/headless_runner.h"

namespace support {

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

/// Runs `script` in-process with `options` (headless is set here).
inline RunResult runInProcess(const std::string& script, app::AppOptions options) {
    options.headless = true;
    std::istringstream in(script);
    std::ostringstream out, err;
    RunResult result;
    result.status = app::runHeadless(options, in, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

/// Runs `script` in-process on a World over `content` storing into `dataDir`.
inline RunResult runInProcess(const std::string& script, const std::filesystem::path& content,
                              const std::filesystem::path& dataDir) {
    app::AppOptions options;
    options.contentDir = content;
    options.dataDir = dataDir;
    return runInProcess(script, options);
}

inline std::string readFile(const std::filesystem::path& file) {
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

/// Runs the built executable with `args`, `input` on its standard input, from `cwd`;
/// its three streams go through files in `scratch`.
inline RunResult runBinary(const std::vector<std::string>& args, const std::string& input,
                           const std::filesystem::path& scratch,
                           const std::filesystem::path& cwd = std::filesystem::current_path()) {
    const std::filesystem::path in = scratch / "stdin.txt", out = scratch / "stdout.txt",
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

}  // namespace support
