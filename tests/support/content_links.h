#pragma once

// A test's content folder made of the game's own files. The content layer refuses
// symbolic links that lead out of its root, so the files are hard links (a copy where the
// folders lie on different file systems): each is a file of the test's own folder, and
// making the folder costs no more than its directories. Tests write only files of their
// own beside them, never into a linked one.

#include <filesystem>
#include <system_error>

namespace support {

inline void linkContent(const std::filesystem::path& from, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    if (fs::is_directory(from)) {
        fs::create_directories(to);
        for (const auto& entry : fs::directory_iterator(from))
            linkContent(entry.path(), to / entry.path().filename());
        return;
    }
    std::error_code ec;
    fs::create_hard_link(from, to, ec);
    if (ec) fs::copy_file(from, to);
}

}  // namespace support
