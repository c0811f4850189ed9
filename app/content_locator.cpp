#include "app/content_locator.h"

#include <system_error>

namespace app {

bool isContentDir(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "build.json", ec);
}

std::vector<std::filesystem::path> contentCandidates() {
    std::vector<std::filesystem::path> candidates;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto exeDir = exe.parent_path();
        candidates.push_back(exeDir / "content");
        candidates.push_back((exeDir / ".." / "content").lexically_normal());
        // Installed: bin/swordbow beside share/swordbow.
        candidates.push_back((exeDir / ".." / "share" / "swordbow").lexically_normal());
    }
    candidates.emplace_back(SWORDBOW_SOURCE_CONTENT);
    return candidates;
}

std::optional<std::filesystem::path> findContentDir() {
    for (const auto& dir : contentCandidates())
        if (isContentDir(dir)) return dir;
    return std::nullopt;
}

}  // namespace app
