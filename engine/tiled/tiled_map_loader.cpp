/*
 * Reads a Tiled map, in JSON or XML, into a TiledMap and refuses what the game cannot build.
 * FileScope resolves the references of one file against that file's folder and reads through the
 * content folder. MapReader then goes through the document once: settings and tilesets first,
 * because layers and objects look tiles up in them, then the layer tree, and last the references
 * between objects. One order counter runs through the whole tree, while offset, visibility,
 * opacity, tint and parallax are handed down from group to layer. Faults are raised at the JSON
 * node that caused them.
 */
#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "engine/content/content_files.h"
#include "engine/content/content_path.h"
#include "engine/content/files_read.h"
#include "engine/limits.h"
#include "engine/load_error.h"
#include "engine/scene/json_text.h"
#include "engine/tiled/tiled_readers.h"

namespace engine::tiled {

namespace detail {

// References are relative to the folder of the file they stand in, not to the content root. The
// result is a content path; one that would leave the content folder is a fault at the reference
// itself.
std::string FileScope::resolve(const JsonAt& place) const {
    const std::string& reference = place.string();
    std::optional<std::string> path = resolveContentReference(folder, reference);
    if (!path)
        place.fail("the path \"" + reference + "\" leaves the content folder " +
                   content->root().string());
    return *std::move(path);
}

// Needed whenever another file is opened: its own references count from its own folder. The
// content folder and the optional FilesRead carry over.
FileScope FileScope::of(const std::string& contentPath) const {
    return {content, std::string(contentFolderOf(contentPath)), files};
}

std::filesystem::path FileScope::label(const std::string& contentPath) const {
    return content->label(contentPath);
}

// The reference as written is used only for messages; the already resolved contentPath is what
// gets read.
ImageSize FileScope::imageSize(const JsonAt& place, const std::string& contentPath) const {
    if (!isFile(contentPath))
        place.fail("no image \"" + place.string() + "\" to take its size from");
    // Goes through the caller's FilesRead when there is one and straight to the content folder
    // otherwise; read() makes the same choice.
    const std::string bytes =
        files ? std::string(files->read(*content, contentPath)) : content->read(contentPath);
    const std::optional<ImageHeader> header = imageHeader(bytes);
    if (!header)
        place.fail("the image \"" + place.string() +
                   "\" is no PNG or JPEG; give imagewidth and imageheight");
    // Keeps both sides within 1 to kMaxPixels, so callers may narrow them to int.
    if (header->size.width < 1 || header->size.height < 1 || header->size.width > kMaxPixels ||
        header->size.height > kMaxPixels)
        place.fail("the image \"" + place.string() + "\" is " + std::to_string(header->size.width) +
                   " x " + std::to_string(header->size.height) + " pixels (at most " +
                   std::to_string(kMaxPixels) + " a side)");
    return header->size;
}

bool FileScope::isFile(const std::string& contentPath) const {
    return content->isFile(contentPath);
}

// JSON documents carry no separate table of places, hence the null; for XML the parser supplies
// the whole MapDocument.
MapDocument FileScope::read(const std::string& contentPath) const {
    if (!isTiledXml(contentPath))
        return {files ? readJsonFile(*content, contentPath, *files)
                      : readJsonFile(*content, contentPath),
                nullptr};
    const std::string text =
        files ? std::string(files->read(*content, contentPath)) : content->read(contentPath);
    return parseTiledXml(text, label(contentPath));
}

}  // namespace detail

namespace {

using detail::kMaxPixels;

// A map's nominal size, in cells a side (its layers' cells are bounded in engine/limits.h).
constexpr std::int64_t kMaxMapCells = 1 << 24;
constexpr double kMinPixelsPerUnit = 1.0 / 64;

// What a layer inherits from the groups it sits in.
struct GroupState {
    // The defaults are neutral, so a layer outside any group keeps its own values: nothing is
    // added to the offset, and the factors are 1 or opaque white.
    Vec2 offset;
    bool visible = true;
    float opacity = 1.0f;
    std::uint32_t tint = 0xFFFFFFFFu;
    Vec2 parallax{1.0f, 1.0f};
};

// Two 0xAARRGGBB colours multiplied channel by channel, as Tiled tints a group's layers.
std::uint32_t multiplied(std::uint32_t a, std::uint32_t b) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
        // Adding 127 rounds to the nearest value. 0xFF times x gives x back, and 0x80 times 0x80
        // gives 16511 / 255 = 64, or 0x40. The result never exceeds 255, so it cannot spill into
        // the next channel.
        out |= ((x * y + 127) / 255) << shift;
    }
    return out;
}

// Tiled's "#AARRGGBB" or "#RRGGBB".
std::uint32_t readColor(const JsonAt& value) {
    const std::string& text = value.string();
    // Nine characters are "#" with eight digits, seven are "#" with six. The length is tested
    // before text[0] is looked at, so an empty string is refused cleanly.
    const bool withAlpha = text.size() == 9;
    if ((text.size() != 7 && !withAlpha) || text[0] != '#' ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        value.fail("expected a colour \"#AARRGGBB\" or \"#RRGGBB\", found \"" + text + "\"");
    // After the check above at most eight hex digits are left, so stoul cannot throw and the value
    // fits 32 bits. "#102030" has no alpha and becomes 0xFF102030, fully opaque.
    const auto v = static_cast<std::uint32_t>(std::stoul(text.substr(1), nullptr, 16));
    return withAlpha ? v : 0xFF000000u | v;
}

// Good for one read(), which moves the finished map out. It keeps pointing into the MapDocument it
// was given, so the document must outlive it.
class MapReader {
public:
    // root_ is built from file_, so file_ must stay declared before it.
    MapReader(std::filesystem::path file, const MapDocument& doc, detail::FileScope scope)
        : file_(std::move(file)),
          root_(file_, doc.json, doc.places.get()),
          dir_(std::move(scope)) {}

    TiledMap read() {
        root_.expectObject();
        // A missing "type" is accepted; only a different one is a fault.
        if (auto type = root_.find("type"); type && type->string() != "map")
            type->fail("expected a map, found type \"" + type->string() + "\"");
        JsonAt orientation = root_["orientation"];
        if (orientation.string() != "orthogonal")
            orientation.fail("orientation \"" + orientation.string() +
                             "\" is not supported (orthogonal maps only)");
        map_.file = root_.file();
        // The ranges given to integer() are what make the narrowing casts here harmless. Width and
        // height may be 0, but a tile must be at least one pixel a side.
        map_.width = static_cast<int>(root_["width"].integer(0, kMaxMapCells));
        map_.height = static_cast<int>(root_["height"].integer(0, kMaxMapCells));
        map_.tileWidth = static_cast<int>(root_["tilewidth"].integer(1, kMaxPixels));
        map_.tileHeight = static_cast<int>(root_["tileheight"].integer(1, kMaxPixels));
        map_.infinite = root_.booleanOr("infinite", false);
        map_.properties = detail::readProperties(root_, dir_);
        if (auto colour = root_.find("backgroundcolor")) map_.backgroundColor = readColor(*colour);
        map_.parallaxOrigin = {static_cast<float>(root_.numberOr("parallaxoriginx", 0.0)),
                               static_cast<float>(root_.numberOr("parallaxoriginy", 0.0))};
        // Needs the properties and the tile width, so it must come after both.
        map_.pixelsPerUnit = readPixelsPerUnit();
        readTilesets();
        for (const auto& set : map_.tilesets)
            for (const auto& feature : set.undrawn) undrawn(feature);
        int order = 0;
        readLayers(root_["layers"], GroupState{}, order);
        // Has to wait for all layers, since an object may refer to one in a later layer.
        checkObjectReferences();
        return std::move(map_);
    }

private:
    // Each layer keeps within its own bound; many of them must not add up past the map's.
    static void checkTotal(const JsonAt& layer, std::int64_t total, std::int64_t limit,
                           const char* what) {
        // Called after each layer is added, so the fault lands on the layer that takes the sum
        // over the limit.
        if (total > limit)
            layer.fail("the map holds " + std::to_string(total) + " " + what +
                       " up to this layer, over the limit of " + std::to_string(limit));
    }

    float readPixelsPerUnit() const {
        const Property* p = findProperty(map_.properties, "pixelsPerUnit");
        // Without the property one tile is one unit wide: 16 pixel tiles give 16 pixels per unit.
        if (!p) return static_cast<float>(map_.tileWidth);
        // A property of another type becomes 0 and so fails the range check below with the same
        // message. The negated comparison also turns away NaN.
        double v = p->type == Property::Type::Int     ? std::get<std::int32_t>(p->value)
                   : p->type == Property::Type::Float ? std::get<double>(p->value)
                                                      : 0.0;
        // Below 1/64 a pixel, a map of the largest size no longer fits the world's floats.
        if (!(v >= kMinPixelsPerUnit && v <= kMaxPixels))
            root_["properties"].fail("property \"pixelsPerUnit\" must be a number from " +
                                     std::to_string(kMinPixelsPerUnit) + " to " +
                                     std::to_string(kMaxPixels));
        return static_cast<float>(v);
    }

    void readTilesets() {
        auto list = root_.find("tilesets");
        if (!list) return;
        // Each tileset keeps its index in the file, because sorting loses it and the overlap fault
        // must point at the right entry.
        std::vector<std::pair<Tileset, std::size_t>> read;
        for (std::size_t i = 0; i < list->size(); ++i)
            read.emplace_back(detail::readTileset((*list)[i], dir_), i);
        // Once sorted by first id, comparing neighbours is enough to find an overlap. After a set
        // ending at id 64 the next may start at 65, but not at 60.
        std::sort(read.begin(), read.end(),
                  [](const auto& a, const auto& b) { return a.first.firstGid < b.first.firstGid; });
        for (std::size_t i = 1; i < read.size(); ++i)
            if (read[i].first.firstGid <= read[i - 1].first.lastGid)
                (*list)[read[i].second]["firstgid"].fail(
                    "tile ids " + std::to_string(read[i].first.firstGid) + ".. overlap tileset \"" +
                    read[i - 1].first.name + "\"");
        for (auto& [set, index] : read) map_.tilesets.push_back(std::move(set));
    }

    // Walks the tree depth first. order is passed by reference, so the numbering runs on through
    // nested groups.
    void readLayers(const JsonAt& list, const GroupState& group, int& order) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            JsonAt node = list[i];
            node.expectObject();
            GroupState state;
            // Offsets add up, while opacity, tint and parallax multiply: a layer at 0.5 opacity in
            // a group at 0.5 ends at 0.25.
            state.offset = {group.offset.x + static_cast<float>(node.numberOr("offsetx", 0.0)),
                            group.offset.y + static_cast<float>(node.numberOr("offsety", 0.0))};
            // A hidden group hides everything inside it, whatever the inner layers say.
            state.visible = group.visible && node.booleanOr("visible", true);
            // Each node's own opacity is clamped before multiplying, so the product stays between
            // 0 and 1 at any depth.
            state.opacity =
                group.opacity *
                std::clamp(static_cast<float>(node.numberOr("opacity", 1.0)), 0.0f, 1.0f);
            state.tint = group.tint;
            if (auto tint = node.find("tintcolor"))
                state.tint = multiplied(group.tint, readColor(*tint));
            state.parallax = {
                group.parallax.x * static_cast<float>(node.numberOr("parallaxx", 1.0)),
                group.parallax.y * static_cast<float>(node.numberOr("parallaxy", 1.0))};
            JsonAt type = node["type"];
            const std::string& kind = type.string();
            // A group takes no number itself. For a tile layer, a group of two layers and an image
            // layer, the four layers get 0, 1, 2 and 3.
            if (kind == "group") {
                readLayers(node["layers"], state, order);
            } else if (kind == "tilelayer") {
                map_.tileLayers.push_back(readTileLayer(node, state, order++));
                // Counts stored cells, empty ones included, because they take memory too.
                for (const TileChunk& chunk : map_.tileLayers.back().chunks)
                    cells_ += static_cast<std::int64_t>(chunk.cells.size());
                checkTotal(node, cells_, limits::kMapCells, "cells in its tile layers");
            } else if (kind == "objectgroup") {
                map_.objectLayers.push_back(readObjectLayer(node, state, order++));
                objects_ += static_cast<std::int64_t>(map_.objectLayers.back().objects.size());
                checkTotal(node, objects_, limits::kMapObjects, "objects");
            } else if (kind == "imagelayer") {
                map_.imageLayers.push_back(readImageLayer(node, state, order++));
            } else {
                type.fail("unknown layer type \"" + kind + "\"");
            }
        }
    }

    // What tile and object layers have alike.
    template <class Layer>
    void readLayerCommon(const JsonAt& node, const GroupState& state, int order,
                         Layer& layer) const {
        // Opacity, tint and parallax are left to the callers, as object layers do not use them.
        layer.id =
            static_cast<int>(node.integerOr("id", 0, 0, std::numeric_limits<std::int32_t>::max()));
        layer.name = node.stringOr("name", "");
        layer.order = order;
        layer.visible = state.visible;
        layer.offset = state.offset;
        layer.properties = detail::readProperties(node, dir_);
    }

    TileLayer readTileLayer(const JsonAt& node, const GroupState& state, int order) {
        TileLayer layer;
        readLayerCommon(node, state, order, layer);
        layer.opacity = state.opacity;
        layer.tint = state.tint;
        layer.parallax = state.parallax;
        // The layer named "Ground" is the level's ground unless it says otherwise.
        layer.collision = layer.name == kGroundLayer;
        // The property wins in both directions: a "Ground" layer set to false is not solid, and
        // any other layer set to true is. A value that is not a bool is a fault, not ignored.
        if (const Property* collision = findProperty(layer.properties, "collision")) {
            if (collision->type != Property::Type::Bool)
                node["properties"].fail("property \"collision\" must be a bool");
            layer.collision = std::get<bool>(collision->value);
        }
        // Lets the map builder take the value out as an int without testing its type again.
        checkSortingOrder(node, layer.properties);
        layer.chunks = detail::readTileCells(node, map_.infinite);
        for (std::size_t c = 0; c < layer.chunks.size(); ++c) checkCells(node, layer.chunks[c], c);
        return layer;
    }

    // Every non-empty cell must name a tile of one of the map's tilesets. Neighbouring
    // cells mostly hold the same tile: one found already is not looked up again.
    void checkCells(const JsonAt& node, const TileChunk& chunk, std::size_t index) const {
        // 0 can stand for "nothing found yet" because empty cells are skipped before the
        // comparison. Whole raw values are compared, not just their gids.
        std::uint32_t lastFound = 0;
        for (std::size_t i = 0; i < chunk.cells.size(); ++i) {
            std::uint32_t raw = chunk.cells[i];
            if (gidOf(raw) == 0 || raw == lastFound) continue;
            if (detail::findTile(map_.tilesets, raw)) {
                lastFound = raw;
                continue;
            }
            // index is used only to name the right data node: maps with chunks have one per chunk,
            // others have one for the layer.
            JsonAt data = map_.infinite ? node["chunks"][index]["data"] : node["data"];
            // Cells run row by row. Cell 37 of a 16 wide chunk at (-16, 0) is column 5, row 2,
            // reported as (-11, 2).
            int cx = chunk.x + static_cast<int>(i) % chunk.width;
            int cy = chunk.y + static_cast<int>(i) / chunk.width;
            data.fail("cell (" + std::to_string(cx) + ", " + std::to_string(cy) + "): tile id " +
                      std::to_string(gidOf(raw)) + " is in no tileset of the map");
        }
    }

    ObjectLayer readObjectLayer(const JsonAt& node, const GroupState& state, int order) {
        ObjectLayer layer;
        readLayerCommon(node, state, order, layer);
        // Objects are still read; the map only notes that this setting has no effect, for the
        // builder's warning.
        if (state.tint != 0xFFFFFFFFu) undrawn("object layer tints");
        if (state.parallax.x != 1.0f || state.parallax.y != 1.0f) undrawn("object layer parallax");
        auto objects = node.find("objects");
        if (!objects) return layer;
        for (std::size_t i = 0; i < objects->size(); ++i) {
            JsonAt place = (*objects)[i];
            MapObject object = detail::readObject(place, dir_, map_.tilesets, templates_);
            // The layer's flag already includes its groups, so an object is visible only if it and
            // everything around it are.
            object.visible = object.visible && layer.visible;
            object.layerName = layer.name;
            object.place = place.place();
            // objectIds_ spans all layers, so ids are unique across the map; the builder's table
            // of entities by id depends on that.
            if (!objectIds_.insert(object.id).second)
                place["id"].fail("object id " + std::to_string(object.id) + " is used twice");
            // Kept because the JSON node is out of reach once the layers are read, and
            // checkObjectReferences needs it to place its faults.
            objectPlaces_.emplace(object.id, place);
            layer.objects.push_back(std::move(object));
        }
        return layer;
    }

    // The layers the game draws may say where among the scene's drawables they go.
    static void checkSortingOrder(const JsonAt& node, const Properties& properties) {
        // An absent property is fine: the builder then derives the order from the layer's
        // position.
        if (const Property* order = findProperty(properties, "sortingOrder");
            order && order->type != Property::Type::Int)
            node["properties"].fail("property \"sortingOrder\" must be an int");
    }

    ImageLayer readImageLayer(const JsonAt& node, const GroupState& state, int order) {
        ImageLayer layer;
        readLayerCommon(node, state, order, layer);
        checkSortingOrder(node, layer.properties);
        layer.opacity = state.opacity;
        layer.tint = state.tint;
        layer.parallax = state.parallax;
        layer.repeatX = node.booleanOr("repeatx", false);
        layer.repeatY = node.booleanOr("repeaty", false);
        if (node.has("transparentcolor")) undrawn("transparent colours");
        auto image = node.find("image");
        // Such a layer is still returned, with its common settings and no image path, so it keeps
        // its order number.
        if (!image || image->string().empty()) return layer;  // Tiled allows a layer without one
        layer.image = dir_.resolve(*image);
        // Tiled's JSON leaves the size out: the picture's header says it.
        const ImageSize size = dir_.imageSize(*image, layer.image.generic_string());
        layer.imageWidth = static_cast<int>(size.width);
        layer.imageHeight = static_cast<int>(size.height);
        return layer;
    }

    void checkObjectReferences() const {
        for (const auto& layer : map_.objectLayers)
            for (const auto& object : layer.objects) {
                for (const auto& p : object.properties) {
                    if (p.type != Property::Type::Object) continue;
                    auto id = std::get<std::int32_t>(p.value);
                    // Id 0 means no object and passes. The at() below cannot miss, since every
                    // object in the layers had its place stored when it was read.
                    if (id != 0 && !objectIds_.count(id))
                        objectPlaces_.at(object.id)["properties"].fail(
                            "property \"" + p.name + "\" refers to object " + std::to_string(id) +
                            ", which the map does not have");
                }
            }
    }

    void undrawn(const std::string& feature) {
        // Lists each feature once, in the order first met, however many layers or tilesets report
        // it.
        if (std::find(map_.undrawn.begin(), map_.undrawn.end(), feature) == map_.undrawn.end())
            map_.undrawn.push_back(feature);
    }

    std::filesystem::path file_;  ///< what root_ names in faults
    JsonAt root_;
    detail::FileScope dir_;
    TiledMap map_;
    std::int64_t cells_ = 0, objects_ = 0;  ///< read so far, over all layers
    // One instance serves the objects of all layers, so it must live as long as the reader.
    detail::TemplateFiles templates_;
    std::set<int> objectIds_;
    std::map<int, JsonAt> objectPlaces_;  ///< for faults found once all objects are read
};

}  // namespace

TiledMap loadTiledMap(const ContentFiles& content, std::string_view file, FilesRead* files) {
    // The first scope has an empty folder because file is already a content path; the reader gets
    // one set to the map's own folder for the references inside it.
    const detail::FileScope top{&content, "", files};
    const std::string path(file);
    // Must stay a named local: the reader points into it until read() returns.
    const MapDocument doc = top.read(path);
    return MapReader(top.label(path), doc, top.of(path)).read();
}

TiledMap loadTiledMap(const std::filesystem::path& file) {
    // The map's own folder becomes the content root, so a reference leading above it is refused.
    // "maps/a.tmj" opens folder "maps" and file "a.tmj"; a bare file name uses the current folder.
    const ContentFiles folder(file.has_parent_path() ? file.parent_path() : ".");
    return loadTiledMap(folder, file.filename().string());
}

}  // namespace engine::tiled
