/*
 * Copies a content folder and rewrites one map's JSON in the copy, so that its layers repeat
 * eastward. widenedContent first has spanOf measure the columns the tile layers cover, groups
 * included, and then passes that one width to widenLayers as the shift between copies. The
 * measuring has to come first, since widening changes the very numbers it reads. Tile positions
 * shift in columns, objects in pixels.
 */
#include "wide_map.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace bench {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A file that cannot be opened reads as empty input, which json::parse rejects by throwing.
json readJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// A finite layer's rows, each repeated `times` over.
void widenCells(json& layer, int times) {
    // Cells are stored row by row, so each row is repeated in place; appending the whole block
    // would add rows below instead. With width 2 and times 2, a b c d becomes a b a b c d c d.
    const json cells = layer.at("data");
    const int width = layer.at("width");
    json wide = json::array();
    const int height = static_cast<int>(cells.size()) / width;
    for (int y = 0; y < height; ++y)
        for (int k = 0; k < times; ++k)
            for (int x = 0; x < width; ++x) wide.push_back(cells[y * width + x]);
    layer["data"] = std::move(wide);
    layer["width"] = width * times;
}

// The columns the map's tile layers span, from the first to one past the last: an
// infinite map's nominal width says nothing of where its chunks lie.
struct Span {
    int from = 0, to = 0;
    void take(int x, int width) {
        // An empty span takes the first range as it is, so that the initial 0 does not count as a
        // column. Chunks at -16 and 0, each 16 wide, give -16 to 16.
        if (to <= from) {
            from = x;
            to = x + width;
            return;
        }
        from = std::min(from, x);
        to = std::max(to, x + width);
    }
};

void spanOf(const json& layers, Span& span) {
    for (const json& layer : layers) {
        const std::string type = layer.at("type");
        if (type == "group") {
            spanOf(layer.at("layers"), span);
        } else if (type == "tilelayer" && layer.contains("chunks")) {
            for (const json& chunk : layer.at("chunks"))
                span.take(chunk.at("x").get<int>(), chunk.at("width").get<int>());
        } else if (type == "tilelayer") {
            span.take(layer.value("x", 0), layer.at("width").get<int>());
        }
    }
}

// Repeats the layers' cells and unnamed objects `times` over, each copy `width` columns
// (`pixelWidth` pixels) east of the one before.
void widenLayers(json& layers, int width, int pixelWidth, int times, int& nextId) {
    for (json& layer : layers) {
        const std::string type = layer.at("type");
        if (type == "group") {
            widenLayers(layer.at("layers"), width, pixelWidth, times, nextId);
        } else if (type == "tilelayer" && layer.contains("chunks")) {
            // Collects into a copy, because the loop below is still walking the layer's own
            // chunks.
            json chunks = layer.at("chunks");
            for (int k = 1; k < times; ++k)
                for (json chunk : layer.at("chunks")) {
                    // With a span of 32 columns, the chunk at -16 reappears at 16, then at 48.
                    chunk["x"] = chunk.at("x").get<int>() + k * width;
                    chunks.push_back(std::move(chunk));
                }
            layer["chunks"] = std::move(chunks);
            if (layer.contains("width")) layer["width"] = layer.at("width").get<int>() * times;
        } else if (type == "tilelayer") {
            widenCells(layer, times);
        } else if (type == "objectgroup") {
            json objects = layer.at("objects");
            for (int k = 1; k < times; ++k)
                for (json object : layer.at("objects")) {
                    if (!object.value("name", std::string()).empty()) continue;
                    // The counter is passed by reference through groups and layers, so no two
                    // copies get the same id.
                    object["id"] = nextId++;
                    // 32 columns of 16 pixels move the second copy (k = 2) 1024 pixels east.
                    object["x"] = object.at("x").get<double>() + k * pixelWidth;
                    objects.push_back(std::move(object));
                }
            layer["objects"] = std::move(objects);
        }
    }
}

}  // namespace

void widenedContent(const fs::path& from, const fs::path& to, int buildIndex, int times) {
    // Whatever was in the target folder is deleted, so no file of an earlier run remains.
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
    const json list = readJson(from / "build.json");
    // The map's name comes from the source's build list, but the path lies in the copy: the source
    // folder is just read.
    const fs::path mapFile = to / list.at("scenes").at(buildIndex).at("map").get<std::string>();
    json map = readJson(mapFile);
    Span span;
    spanOf(map.at("layers"), span);
    const int width = span.to - span.from;
    int nextId = map.value("nextobjectid", 1);
    widenLayers(map.at("layers"), width, width * map.at("tilewidth").get<int>(), times, nextId);
    map["width"] = width * times;
    // Written back after widening, past the ids handed out to the copies.
    map["nextobjectid"] = nextId;
    std::ofstream out(mapFile);
    out << map.dump();
    if (!out) throw std::runtime_error("cannot write " + mapFile.string());
}

}  // namespace bench
