#pragma once

// A Tiled JSON map (.tmj) parsed into plain data: tilesets, tile layers, object layers.
// The loader checks everything up front, so a TiledMap that exists is consistent: every
// non-empty cell's gid falls inside one of its tilesets.
//
// Coordinates. Tiled measures in pixels with y pointing down from the map's top-left
// corner. Our world is in units (one unit = one metre) with y pointing up. A map pixel
// (px, py) sits at the world point
//     x = px / pixelsPerUnit,   y = (height * tileHeight - py) / pixelsPerUnit
// relative to the map's entity: the bottom-left corner of the map's nominal area
// (`width` x `height` cells; an infinite map may have tiles outside it) is the origin.
// pixelsPerUnit is the map property "pixelsPerUnit" (int or float) or else the map's
// tile width, so by default one tile is one unit. docs/scene-format.md has the details.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math.h"

namespace engine {
class ContentFiles;
class FilesRead;
}  // namespace engine

namespace engine::tiled {

// Global tile id bits: the top four are flags, the rest index a tileset (0 = empty).
inline constexpr std::uint32_t kFlipHorizontal = 0x80000000u;
inline constexpr std::uint32_t kFlipVertical = 0x40000000u;
/// Diagonal flip: swap x and y first (with the two above it makes the 90-degree turns).
inline constexpr std::uint32_t kFlipDiagonal = 0x20000000u;
inline constexpr std::uint32_t kRotatedHex = 0x10000000u;  // hexagonal maps only
inline constexpr std::uint32_t kFlagMask = 0xF0000000u;

/// The tile layer that is a level's ground (docs/content.md).
inline constexpr std::string_view kGroundLayer = "Ground";

/// The tileset index part of a raw cell value (flags cleared).
constexpr std::uint32_t gidOf(std::uint32_t raw) { return raw & ~kFlagMask; }
constexpr std::uint32_t flagsOf(std::uint32_t raw) { return raw & kFlagMask; }

/// A custom property. Tiled's types map to: string, color ("#AARRGGBB") and file (made
/// a content path, resolved from the file that holds it) -> std::string; int and object (an object
/// id, 0 = none) -> std::int32_t; float -> double; bool -> bool.
struct Property {
    enum class Type { String, Int, Float, Bool, Color, File, Object };
    std::string name;
    Type type = Type::String;
    std::variant<std::string, std::int32_t, double, bool> value;
};

using Properties = std::vector<Property>;
/// The property of that name, or nullptr.
const Property* findProperty(const Properties& properties, std::string_view name);
const char* propertyTypeName(Property::Type type);

/// A pixel rectangle in a tileset image.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// One frame of a tile's animation: which tile of the same tileset shows, and how long.
struct AnimationFrame {
    int tileId = 0;         ///< local id in the tileset
    std::uint32_t gid = 0;  ///< that tile's gid in the map
    int durationMs = 0;
    friend bool operator==(const AnimationFrame&, const AnimationFrame&) = default;
};

/// Per-tile data of a tileset (only tiles Tiled wrote something for).
struct TileInfo {
    int id = 0;  ///< local id in its tileset
    std::string type;
    Properties properties;
    bool solid = false;  ///< its property "solid" is true
    /// Image-collection tilesets: the tile's own image (a content path), else empty.
    std::filesystem::path image;
    int imageWidth = 0, imageHeight = 0;
    /// Tiled's tile animation, empty when the tile stands still.
    std::vector<AnimationFrame> animation;

    /// The gid shown `ms` milliseconds into the animation, which loops: every tile of one
    /// animation shows the same frame at once, as Tiled plays them. Needs an animation.
    std::uint32_t frameAt(double ms) const;
};

struct Tileset {
    std::uint32_t firstGid = 1;
    std::string name;
    /// The .tsj file of an external tileset (under the content root), empty when embedded in the
    /// map.
    std::filesystem::path source;
    int tileWidth = 0, tileHeight = 0;  ///< pixels
    int tileCount = 0;
    int columns = 0;
    int margin = 0, spacing = 0;  ///< pixels around the image / between tiles
    /// The sheet image, a content path (resolved from the file that names it); empty for
    /// an image collection.
    std::filesystem::path image;
    int imageWidth = 0, imageHeight = 0;
    Properties properties;
    std::vector<TileInfo> tiles;  ///< sorted by id
    /// Some tile of it is animated (a cell of a still set needs no look-up to draw).
    bool animated = false;
    /// What the tileset holds that its tiles are drawn without (TiledMap::undrawn).
    std::vector<std::string> undrawn;

    /// The last gid of this tileset (firstGid - 1 when it has no tiles).
    std::uint32_t lastGid = 0;

    /// Whether the tileset has a tile of that local id (image collections may have gaps).
    bool contains(int localId) const;
    /// Extra data of a tile, or nullptr.
    const TileInfo* tile(int localId) const;
    /// Where the tile is in the sheet image (for image collections: the whole image).
    PixelRect sourceRect(int localId) const;
    /// The image that holds the tile (the sheet, or the tile's own image).
    const std::filesystem::path& imageOf(int localId) const;
};

/// A rectangle of cells. Row 0 is the top row (Tiled's order); cells are raw values
/// (gid with flags), row-major.
struct TileChunk {
    int x = 0, y = 0;  ///< cell of the top-left corner; may be negative in infinite maps
    int width = 0, height = 0;
    std::vector<std::uint32_t> cells;
    /// The raw value of cell (cx, cy) in map cells, which must lie inside this chunk.
    std::uint32_t at(int cx, int cy) const { return cells[(cy - y) * width + (cx - x)]; }
};

struct TileLayer {
    int id = 0;
    std::string name;
    /// Position among all layers of the map, bottom first (groups flattened): draw order.
    int order = 0;
    bool visible = true;   ///< its own flag and all its groups'
    float opacity = 1.0f;  ///< multiplied through its groups
    /// Tiled's tint colour, 0xAARRGGBB, multiplied through its groups (white: none).
    std::uint32_t tint = 0xFFFFFFFFu;
    Vec2 offset;  ///< pixels, Tiled's axes (x right, y down), groups added in
    /// Tiled's parallax factors, multiplied through its groups: the share of the view's
    /// movement (away from the map's parallax origin) the layer follows when drawn.
    Vec2 parallax{1.0f, 1.0f};
    Properties properties;
    /// Named kGroundLayer, or its bool property "collision" is true: every non-empty
    /// cell is solid.
    bool collision = false;
    /// A finite layer is one chunk at (0, 0) of the map's size.
    std::vector<TileChunk> chunks;
};

/// What a text object shows, as Tiled writes it (its defaults where it writes nothing).
struct MapText {
    enum class HAlign { Left, Center, Right, Justify };
    enum class VAlign { Top, Center, Bottom };
    std::string text;
    std::string fontFamily = "sans-serif";
    int pixelSize = 16;  ///< map pixels
    bool wrap = false;
    std::string color = "#000000";  ///< "#RRGGBB" or "#AARRGGBB"
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool bold = false, italic = false, underline = false, strikeout = false;
    bool kerning = true;
};

struct MapObject {
    enum class Shape { Rectangle, Point, Ellipse, Polygon, Polyline, Text };
    int id = 0;
    std::string name;
    /// Tiled's "type" (or "class"), merged with the object's Tiled template if any.
    std::string type;
    Shape shape = Shape::Rectangle;
    /// Pixels in Tiled's axes: the top-left corner, or for a tile object (gid != 0)
    /// the bottom-left corner. Rotation (degrees, clockwise) turns about this point.
    double x = 0, y = 0, width = 0, height = 0, rotation = 0;
    bool visible = true;       ///< its own flag and all its layers'
    std::uint32_t gid = 0;     ///< raw, with flags; 0 = not a tile object
    std::vector<Vec2> points;  ///< polygon / polyline, pixels relative to (x, y)
    MapText text;              ///< a text object's (Shape::Text)
    Properties properties;     ///< template's merged with the instance's
    std::string layerName;
    std::string place;  ///< JSON pointer of the object in the map file, for messages
};

struct ObjectLayer {
    int id = 0;
    std::string name;
    int order = 0;
    bool visible = true;
    Vec2 offset;  ///< pixels, Tiled's axes
    Properties properties;
    std::vector<MapObject> objects;
};

/// A picture shown as a layer, as Tiled's image layers are.
struct ImageLayer {
    int id = 0;
    std::string name;
    int order = 0;  ///< among all layers, as TileLayer::order
    bool visible = true;
    float opacity = 1.0f;
    std::uint32_t tint = 0xFFFFFFFFu;
    Vec2 offset;  ///< of the image's top-left corner: pixels, Tiled's axes, groups added in
    Vec2 parallax{1.0f, 1.0f};
    /// The picture (a content path; empty: the layer shows nothing) and its size, pixels.
    std::filesystem::path image;
    int imageWidth = 0, imageHeight = 0;
    /// Repeated along the axis across the whole view, both ways from its place.
    bool repeatX = false, repeatY = false;
    Properties properties;
};

/// One cell ready to draw, from TiledMap::forEachTile.
struct TileDraw {
    int cx = 0, cy = 0;  ///< map cell (Tiled's axes: row 0 at the top, rows grow down)
    /// World rectangle relative to the map's entity: bottom-left corner and size in
    /// units. A tile larger than the map's cells grows up and right from its cell's
    /// bottom-left corner, as Tiled draws it.
    Vec2 min, size;
    const std::filesystem::path* image = nullptr;  ///< a content path; empty path: nothing to draw
    PixelRect source;                              ///< in the image, pixels, y down
    std::uint32_t flags = 0;  ///< kFlipHorizontal | kFlipVertical | kFlipDiagonal
    /// An animated tile's gid (TileInfo::animation), 0 for a still one: what it shows
    /// depends on the clock.
    std::uint32_t animated = 0;
};

struct TiledMap {
    std::filesystem::path file;
    int width = 0, height = 0;          ///< nominal size, cells
    int tileWidth = 0, tileHeight = 0;  ///< pixels
    bool infinite = false;
    float pixelsPerUnit = 1.0f;
    Properties properties;
    std::vector<Tileset> tilesets;      ///< by firstGid
    std::vector<TileLayer> tileLayers;  ///< draw order, bottom first
    std::vector<ObjectLayer> objectLayers;
    std::vector<ImageLayer> imageLayers;  ///< draw order
    /// Tiled's background colour (0xAARRGGBB), painted behind every layer of the map.
    std::optional<std::uint32_t> backgroundColor;
    /// Where the view's centre stands (map pixels, Tiled's axes) when every parallax
    /// layer shows at its own place.
    Vec2 parallaxOrigin;
    /// What the map holds that the game does not draw ("image layers", "background
    /// colour" ...), each named once, in the order met; the build warns of them.
    std::vector<std::string> undrawn;

    /// The tileset a gid (flags allowed) belongs to, or nullptr for 0 / none.
    const Tileset* tilesetFor(std::uint32_t raw) const;
    /// A map pixel (Tiled axes) as a world point relative to the map's entity.
    Vec2 toWorld(double px, double py) const;
    /// The size of one map cell in units.
    Vec2 cellSize() const;
    /// The bottom-left corner of cell (cx, cy) of a layer, relative to the map's
    /// entity (layer offset included).
    Vec2 cellOrigin(const TileLayer& layer, int cx, int cy) const;
    /// The rectangle the map covers relative to its entity: its nominal cells, grown to
    /// the chunks of an infinite map (which may reach below and beside them).
    void area(Vec2& min, Vec2& max) const;
    /// Whether a raw cell value is solid on this layer (layer "collision", or the
    /// tile's "solid" property).
    bool isSolid(const TileLayer& layer, std::uint32_t raw) const;

    /// The animation of a tile (a gid, flags allowed), or nullptr for a still one.
    const TileInfo* animationOf(std::uint32_t raw) const;
    /// Where and what to draw for a non-empty cell of a layer.
    TileDraw drawOf(const TileLayer& layer, int cx, int cy, std::uint32_t raw) const;
    /// Calls fn(const TileDraw&) for every non-empty cell of a layer, chunk by chunk,
    /// rows top to bottom.
    /// What a cell draws depends on its tile alone, so a run of one tile looks the tile
    /// up once and only moves the cell.
    template <class Fn>
    void forEachTile(const TileLayer& layer, Fn&& fn) const {
        TileDraw d;
        std::uint32_t drawn = 0;
        for (const auto& chunk : layer.chunks)
            for (int row = 0; row < chunk.height; ++row)
                for (int col = 0; col < chunk.width; ++col) {
                    const std::uint32_t raw = chunk.cells[row * chunk.width + col];
                    if (!raw) continue;
                    const int cx = chunk.x + col, cy = chunk.y + row;
                    if (raw == drawn) {
                        d.cx = cx;
                        d.cy = cy;
                        d.min = cellOrigin(layer, cx, cy);
                    } else {
                        d = drawOf(layer, cx, cy, raw);
                        drawn = raw;
                    }
                    fn(d);
                }
    }
};

/// Every image the map draws from (tile sheets, image-collection tiles, image layers), content
/// paths, each once.
std::vector<std::string> imagesOf(const TiledMap& map);

/// Reads and checks a map at a content path (and its external tilesets and object
/// templates) from `content`. References resolve from the folder of the file that makes
/// them; one that would leave the root is refused at its place, before anything is
/// opened. Image paths come out relative to the content root, as every content path is.
/// Throws LoadError "<file>: <place>: <fault>" naming the file at fault as the content
/// labels it (content.zip/levels/level01.tmj). Every file read is recorded in `files`, if
/// given.
TiledMap loadTiledMap(const ContentFiles& content, std::string_view file,
                      FilesRead* files = nullptr);
/// The same with the map's own folder as the content root (tests, tools).
TiledMap loadTiledMap(const std::filesystem::path& file);

}  // namespace engine::tiled
