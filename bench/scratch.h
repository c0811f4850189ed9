#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

/// A path under the temp folder for one benchmark process: runs of several builds (the
/// smoke runs under ctest) may go at once, and each removes its own folders.
inline std::filesystem::path benchScratch(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("swordbow_bench_" + name + "_" + std::to_string(getpid()));
}
