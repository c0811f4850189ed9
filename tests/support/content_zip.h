#pragma once

// Packs a folder into a .zip with the project's own packer (tools/content), as a
// shipped archive is made.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/headless_run.h"

namespace support {

inline void packContent(const std::filesystem::path& folder, const std::filesystem::path& zip) {
    const std::filesystem::path script =
        std::filesystem::path(SWORDBOW_CONTENT) / ".." / "tools" / "content" / "pack_content.py";
    const std::string command = "python3 " + shellQuoted(script.string()) + " " +
                                shellQuoted(folder.string()) + " " + shellQuoted(zip.string());
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("cannot pack " + folder.string());
}

}  // namespace support
