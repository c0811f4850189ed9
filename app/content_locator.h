#pragma once

// A content root is a folder or a .zip of one (engine/content/content_files.h). The
// content folder is found by itself, so the executable runs from any working
// directory: beside the executable first (a copied or installed build carries its
// content along), then the source tree it was built in.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// Why `root` is no content root, or empty when it is one: a folder, or a .zip of one,
/// with build.json at its top.
std::string contentRootFault(const std::filesystem::path& root);
/// True when contentRootFault finds nothing wrong.
bool isContentDir(const std::filesystem::path& dir);

/// The places searched, in order: <exe dir>/content, <exe dir>/../content,
/// <exe dir>/../share/swordbow (an installed game), then content/ in every folder further
/// up (a build folder inside the source tree).
std::vector<std::filesystem::path> contentCandidates();

/// The first candidate that is a content folder, or nullopt.
std::optional<std::filesystem::path> findContentDir();

}  // namespace app
