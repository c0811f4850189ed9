#include "app/content_locator.h"

#include <fstream>
#include <string>
#include <system_error>

#include "engine/content/content_files.h"
#include "engine/content/zip_damage.h"
#include "engine/load_error.h"

namespace app {

std::string contentRootFault(const std::filesystem::path& root) {
    std::error_code ec;
    if (!std::filesystem::exists(root, ec)) return "does not exist";
    // A damaged archive says so rather than "not a zip" or "no build.json".
    const auto damaged = [&] {
        const std::string damage = engine::zipDamage(root.string());
        return damage.empty() ? std::string() : "is a damaged .zip archive: " + damage;
    };
    try {
        // Mounting is what tells a .zip from any other file.
        if (!engine::ContentFiles(root).isFile("build.json")) {
            const std::string damage = damaged();
            return damage.empty() ? "has no build.json" : damage;
        }
    } catch (const engine::LoadError&) {
        const std::string damage = damaged();
        return damage.empty() ? "is neither a folder nor a .zip archive" : damage;
    }
    return {};
}

bool isContentDir(const std::filesystem::path& dir) { return contentRootFault(dir).empty(); }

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
        // A build folder anywhere: the source tree its build wrote down beside it.
        if (auto marked = markedContentDir(exeDir)) candidates.push_back(*marked);
        // A build folder anywhere inside the source tree: its content/ further up. No
        // path is compiled in, so an installed game never reaches for the sources.
        for (auto up = exeDir.parent_path(); !up.empty() && up != up.parent_path();
             up = up.parent_path())
            candidates.push_back(up / "content");
    }
    return candidates;
}

std::optional<std::filesystem::path> markedContentDir(const std::filesystem::path& exeDir) {
    std::ifstream marker(exeDir / kContentMarker);
    std::string line;
    if (!marker || !std::getline(marker, line) || line.empty()) return std::nullopt;
    return std::filesystem::path(line);
}

std::optional<std::filesystem::path> findContentDir() {
    for (const auto& dir : contentCandidates())
        if (isContentDir(dir)) return dir;
    return std::nullopt;
}

}  // namespace app
