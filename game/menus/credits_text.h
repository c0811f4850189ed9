#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// What the Credits panel shows: the game's makers and every asset licence, taken from
/// the repository's LICENSE and ASSET-LICENSES.md as they stood at build time.
namespace credits {

extern const char* const kLicense;
extern const char* const kAssetLicenses;

/// The makers' line: the copyright line of the licence ("Copyright (c) 2026 The
/// Swordbow developers"), or "" when it has none.
std::string makersLine(std::string_view license);

/// The credits as lines of at most `width` characters for a panel: the makers' line,
/// then the licence list as plain text (headings in capitals, each table row as its
/// first two cells, then the others under their column names, code marks dropped),
/// then `extra` (a licence's full text) as it stands, wrapped.
std::vector<std::string> lines(std::string_view license, std::string_view assetLicenses,
                               std::string_view extra, std::size_t width);

}  // namespace credits
