#pragma once

#include <filesystem>

namespace bench {

/// Copies the content folder `from` to `to` with the map of build index `buildIndex`
/// made `times` as wide: the map itself, then copies of it side by side to the east (its
/// tile layers' cells and its objects; named objects, each one of a kind, stay single).
/// The hero starts where it did.
void widenedContent(const std::filesystem::path& from, const std::filesystem::path& to,
                    int buildIndex, int times);

}  // namespace bench
