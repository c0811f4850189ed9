#pragma once

// The content folder is found by itself, so the executable runs from any working
// directory: beside the executable first (a copied or installed build carries its
// content along), then the source tree it was built in.

#include <filesystem>
#include <optional>
#include <vector>

namespace app {

/// True when `dir` holds a build.json (what makes a folder a content folder).
bool isContentDir(const std::filesystem::path& dir);

/// The places searched, in order: <exe dir>/content, <exe dir>/../content,
/// <exe dir>/../share/swordbow (an installed game), then content/ in every folder further
/// up (a build folder inside the source tree).
std::vector<std::filesystem::path> contentCandidates();

/// The first candidate that is a content folder, or nullopt.
std::optional<std::filesystem::path> findContentDir();

}  // namespace app
