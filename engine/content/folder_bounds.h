#pragma once

// Whether a file given by outside input stays inside the folder it is allowed in, once
// symbolic links are resolved: a link may point anywhere, and what counts is where the
// bytes are.

#include <filesystem>

namespace engine {

/// Where `path` really is: absolute, links resolved as far as they exist. Empty when the
/// file system refuses to say.
std::filesystem::path resolvedPath(const std::filesystem::path& path);

/// Whether the resolved `path` lies strictly inside the resolved `folder` (the folder
/// itself is not inside). Both must come from resolvedPath.
bool liesInside(const std::filesystem::path& path, const std::filesystem::path& folder);

}  // namespace engine
