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

/// A file the build writes beside the game it builds (never installed): the source
/// tree's content folder, one line, for a build folder anywhere.
inline constexpr const char* kContentMarker = "swordbow-content.txt";
/// The folder the marker beside the game names, if there is one.
std::optional<std::filesystem::path> markedContentDir(const std::filesystem::path& exeDir);

/// Why `root` is no content root, or empty when it is one: a folder, or a .zip of one,
/// with build.json at its top.
std::string contentRootFault(const std::filesystem::path& root);
/// True when contentRootFault finds nothing wrong.
bool isContentDir(const std::filesystem::path& dir);

/// The places searched, in order: <exe dir>/content, <exe dir>/../content,
/// <exe dir>/../share/swordbow (an installed game), the folder the build's marker names
/// (kContentMarker), then content/ in every folder further up.
std::vector<std::filesystem::path> contentCandidates();

/// The first candidate that is a content folder, or nullopt.
std::optional<std::filesystem::path> findContentDir();

}  // namespace app
