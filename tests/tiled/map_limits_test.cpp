// A map is outside input: its layers may each stay within their own bound and still add
// up past what the game holds (every cell is kept several times over to draw it), and
// its objects each build a template. Past the map's bounds the load stops at the layer
// that crossed them.

#include <gmock/gmock.h>
#include <zlib.h>

#include <fstream>
#include <string>

#include "engine/limits.h"
#include "engine/load_error.h"
#include "engine/tiled/tiled_map.h"
#include "support/temp_dir.h"

namespace {

using ::testing::HasSubstr;

std::string base64(const std::string& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const auto byte = [&](std::size_t i) -> std::uint32_t {
        return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u;
    };
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t n = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
        out += digits[n >> 18 & 63];
        out += digits[n >> 12 & 63];
        out += i + 1 < bytes.size() ? digits[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

// A layer of `w` x `h` cells of tile 1, zlib-compressed as Tiled writes it.
std::string tileLayer(int id, int w, int h) {
    std::string cells(static_cast<std::size_t>(w) * h * 4, '\0');
    for (std::size_t i = 0; i < cells.size(); i += 4) cells[i] = 1;
    uLongf packedSize = compressBound(static_cast<uLong>(cells.size()));
    std::string packed(packedSize, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
             reinterpret_cast<const Bytef*>(cells.data()), static_cast<uLong>(cells.size()));
    packed.resize(packedSize);
    return R"({"id": )" + std::to_string(id) + R"(, "name": "L)" + std::to_string(id) +
           R"(", "type": "tilelayer", "width": )" + std::to_string(w) + R"(, "height": )" +
           std::to_string(h) + R"(, "encoding": "base64", "compression": "zlib", "data": ")" +
           base64(packed) + R"("})";
}

// `count` point objects, their ids from `firstId`.
std::string objectLayer(int id, int count, int firstId = 1) {
    std::string objects;
    for (int i = 0; i < count; ++i)
        objects += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(firstId + i) +
                   R"(, "name": "", "x": 0, "y": 0, "point": true})";
    return R"({"id": )" + std::to_string(id) + R"(, "name": "Objects", "type": "objectgroup", )" +
           R"("objects": [)" + objects + "]}";
}

std::string loadFault(const support::TempDir& dir, const std::string& layers, int w, int h) {
    const std::filesystem::path file = dir.path() / "big.tmj";
    std::ofstream(file) << R"({"type": "map", "orientation": "orthogonal", "width": )" << w
                        << R"(, "height": )" << h
                        << R"(, "tilewidth": 32, "tileheight": 32, "infinite": false,)"
                        << R"( "tilesets": [{"firstgid": 1, "name": "t", "tilewidth": 32,)"
                        << R"( "tileheight": 32, "tilecount": 1, "columns": 0, "tiles": [{"id": 0,)"
                        << R"( "image": "t.png", "imagewidth": 32, "imageheight": 32}]}],)"
                        << R"( "layers": [)" << layers << "]}";
    try {
        engine::tiled::loadTiledMap(file);
    } catch (const engine::LoadError& e) {
        return e.what();
    }
    return {};
}

TEST(MapLimits, LayersThatAddUpPastTheMapsCellsOrObjectsStopTheLoadAtTheirLayer) {
    const support::TempDir dir("map-limits");
    // Three layers of a third of the bound each pass; a fourth does not.
    const int w = 1024, h = static_cast<int>(engine::limits::kMapCells / 3 / 1024);
    const std::string third =
        tileLayer(1, w, h) + "," + tileLayer(2, w, h) + "," + tileLayer(3, w, h);
    EXPECT_EQ(loadFault(dir, third, w, h), "");
    EXPECT_THAT(loadFault(dir, third + "," + tileLayer(4, w, h), w, h),
                HasSubstr("/layers/3: the map holds " + std::to_string(4LL * w * h) +
                          " cells in its tile layers up to this layer, over the limit of " +
                          std::to_string(engine::limits::kMapCells)));

    const int most = static_cast<int>(engine::limits::kMapObjects);
    EXPECT_EQ(loadFault(dir, objectLayer(1, most), 4, 4), "");
    EXPECT_THAT(
        loadFault(dir, objectLayer(1, most / 2) + "," + objectLayer(2, most / 2 + 1, most), 4, 4),
        HasSubstr("/layers/1: the map holds " + std::to_string(most + 1) + " objects"));
}

}  // namespace
