#pragma once

// Pieces of the map loader (engine/tiled/tiled_map_loader.cpp), one file each.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/image_size.h"
#include "engine/limits.h"
#include "engine/tiled/json_reader.h"
#include "engine/tiled/map_document.h"
#include "engine/tiled/tiled_map.h"

namespace engine {
class ContentFiles;
class FilesRead;
}  // namespace engine

namespace engine::tiled::detail {

/// Cells one layer or chunk may hold: a bad size fails instead of eating memory.
inline constexpr long long kMaxCells = limits::kLayerCells;
/// The largest tile or image side, margin or spacing, in pixels.
inline constexpr std::int64_t kMaxPixels = 1 << 16;

/// The tileset holding a raw cell value's tile (largest firstGid <= gid), or nullptr
/// when none does or the tileset has no such tile. `tilesets` is sorted by firstGid.
const Tileset* findTile(const std::vector<Tileset>& tilesets, std::uint32_t raw);

/// Where a file of one map load is: the content it is read from and the file's folder in
/// it (a content path). References in the file resolve from that folder and never above
/// the root, so a map cannot make the game open what lies outside its content.
struct FileScope {
    const ContentFiles* content;
    std::string folder;
    FilesRead* files = nullptr;  ///< where the load records what it reads, if anywhere

    /// The content path `place` (a text value) names. Fails at `place`, without opening
    /// anything, when it is absolute or would leave the content root.
    std::string resolve(const JsonAt& place) const;
    /// The scope of a file at that content path.
    FileScope of(const std::string& contentPath) const;
    /// How faults name the file at that content path (the root joined with it).
    std::filesystem::path label(const std::string& contentPath) const;
    /// The size an image at that content path declares in its header; fails at `place`
    /// when it is missing, not a PNG or JPEG, or larger than kMaxPixels a side.
    ImageSize imageSize(const JsonAt& place, const std::string& contentPath) const;
    /// Whether there is a file at that content path.
    bool isFile(const std::string& contentPath) const;
    /// The parsed file at that content path (a .tmx, .tsx or .tx as the document of its
    /// JSON twin); faults name it as label() does.
    MapDocument read(const std::string& contentPath) const;
};

/// A "properties" array; "file" values become content paths.
Properties readProperties(const JsonAt& owner, const FileScope& scope);

/// One entry of the map's "tilesets": embedded, or {firstgid, source} of a .tsj file.
Tileset readTileset(const JsonAt& entry, const FileScope& scope);

/// The cells of a tile layer (finite: "data"; infinite: "chunks").
std::vector<TileChunk> readTileCells(const JsonAt& layer, bool infinite);

/// Object templates (.tj) read during one map load, each parsed once.
class TemplateFiles {
public:
    struct File {
        std::filesystem::path path;
        std::string contentPath;
        MapDocument doc;
        /// The template's tile object gid remapped to the map's tilesets (0: none).
        std::uint32_t gid = 0;
        bool hasGid = false;
    };
    /// The template an object names (relative to the map's folder); fails at `place`.
    const File& get(const JsonAt& place, const FileScope& scope,
                    const std::vector<Tileset>& mapTilesets);

private:
    std::map<std::filesystem::path, std::unique_ptr<File>> files_;
};

/// One object of an object layer, merged with its template if it names one.
MapObject readObject(const JsonAt& object, const FileScope& scope,
                     const std::vector<Tileset>& tilesets, TemplateFiles& templates);

}  // namespace engine::tiled::detail
