/*
 * Resolves paths to their real location, then tests containment between two resolved paths.
 */
#include "engine/content/folder_bounds.h"

#include <algorithm>

namespace engine {

std::filesystem::path resolvedPath(const std::filesystem::path& path) {
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(path, ec);
    if (ec) return {};
    auto real = std::filesystem::weakly_canonical(absolute, ec);
    return ec ? std::filesystem::path() : real;
}

bool liesInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    if (path.empty() || folder.empty()) return false;
    // Compares whole path parts, not characters: "/data/content2/a" is not inside "/data/content",
    // since "content2" and "content" differ.
    const auto [folderEnd, pathAt] =
        std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return folderEnd == folder.end() && pathAt != path.end();
}

}  // namespace engine
