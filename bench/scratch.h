#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

/// A path under the temp folder for one benchmark process: runs of several builds (the
/// smoke runs under ctest) may go at once, and each removes its own folders.
inline std::filesystem::path benchScratch(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("swordbow_bench_" + name + "_" + std::to_string(getpid()));
}

/// A benchScratch folder that is removed, with all in it, when it goes: declare it before
/// the World that writes into it.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name) : path_(benchScratch(name)) {}
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
