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
        // A build folder anywhere inside the source tree: its content/ further up. No
        // path is compiled in, so an installed game never reaches for the sources.
        for (auto up = exeDir.parent_path(); !up.empty() && up != up.parent_path();
             up = up.parent_path())
            candidates.push_back(up / "content");
    }
    return candidates;
}

std::optional<std::filesystem::path> findContentDir() {
    for (const auto& dir : contentCandidates())
        if (isContentDir(dir)) return dir;
    return std::nullopt;
}

}  // namespace app
