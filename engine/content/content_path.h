#pragma once

// One rule for naming content files: a path relative to the content root, '/' between
// parts ("levels/level01.tmj"). A reference written inside a content file (a tileset's
// "source", an image) is relative to that file's folder and is turned into such a path
// first; a reference that would leave the root is refused, not opened.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Why `path` is not a content path ("is absolute", "has a \"..\" part" ...), or empty
/// when it is one: relative, not empty, no empty, "." or ".." part, no '\'.
std::string contentPathFault(std::string_view path);

/// The folder part of a content path ("levels/level01.tmj" -> "levels", "build.json" -> "").
std::string_view contentFolderOf(std::string_view path);

/// A reference written in a file of the folder `folder` (a content path, "" for the root),
/// as a content path: "levels" + "../art/tiles.png" -> "art/tiles.png". "." parts and empty
/// parts drop out. Empty when the reference is absolute, uses '\' or leaves the root.
std::optional<std::string> resolveContentReference(std::string_view folder,
                                                   std::string_view reference);

}  // namespace engine
