/*
 * Turns one tile layer's JSON into chunks of raw 32-bit cell values. The encoding and compression
 * are read once from the layer and passed on to each chunk. A chunk checks its size first, and
 * that cell count is then what its data must match exactly. A finite layer is itself the single
 * chunk, while an infinite one lists its chunks. Faults throw through JsonAt::fail, so a caller
 * never gets a partly read layer.
 */
#include <cstdint>
#include <limits>

#include "engine/tiled/base64.h"
#include "engine/tiled/inflate.h"
#include "engine/tiled/tiled_readers.h"

namespace engine::tiled::detail {

namespace {

// The farthest a chunk's corner may lie from cell (0, 0) on either axis: 16,777,216 cells.
constexpr std::int64_t kMaxCoord = 1 << 24;

enum class Encoding { Csv, Base64 };

enum class Compression { None, Deflate, Zstd };

/// How a layer's cells are written: CSV (a JSON array) or base64, this one possibly
/// zlib-, gzip- or Zstandard-compressed.
struct DataFormat {
    Encoding encoding = Encoding::Csv;
    Compression compression = Compression::None;
};

DataFormat readFormat(const JsonAt& layer) {
    DataFormat format;
    auto encoding = layer.find("encoding");
    // A layer without an encoding keeps the default, CSV.
    if (encoding && encoding->string() == "base64")
        format.encoding = Encoding::Base64;
    else if (encoding && encoding->string() != "csv")
        encoding->fail("unknown encoding \"" + encoding->string() + "\"");
    auto compression = layer.find("compression");
    // An empty compression string counts as none, and leaving here lets a CSV layer carry one
    // without reaching the base64 check below.
    if (!compression || compression->string().empty()) return format;
    const std::string& kind = compression->string();
    if (kind != "zlib" && kind != "gzip" && kind != "zstd")
        compression->fail("unknown compression \"" + kind +
                          "\"; save the map with tile layer format CSV or Base64 (uncompressed, "
                          "zlib, gzip or zstd)");
    if (format.encoding != Encoding::Base64)
        compression->fail("compression \"" + kind + "\" needs the base64 encoding");
    // zlib and gzip are not told apart from here on: inflateExactly takes both.
    format.compression = kind == "zstd" ? Compression::Zstd : Compression::Deflate;
    return format;
}

std::vector<std::uint32_t> readData(const JsonAt& data, DataFormat format, std::size_t cells) {
    std::vector<std::uint32_t> out;
    if (format.encoding == Encoding::Csv) {
        // The count must match before the loop, which indexes the array up to cells without
        // another check.
        if (data.size() != cells)
            data.fail("expected " + std::to_string(cells) + " cells, found " +
                      std::to_string(data.size()));
        out.reserve(cells);
        // Most cells are plain unsigned integers; only a cell that is not gets a place
        // of its own, for the message.
        constexpr std::uint64_t kMaxRaw = std::numeric_limits<std::uint32_t>::max();
        const nlohmann::json& values = data.json();
        for (std::size_t i = 0; i < cells; ++i) {
            // get_ptr gives null for a value stored as another type, such as -1 or 5.5;
            // JsonAt::integer then judges it and fails at that cell's own place.
            const auto* n = values[i].get_ptr<const nlohmann::json::number_unsigned_t*>();
            if (n && *n <= kMaxRaw)
                out.push_back(static_cast<std::uint32_t>(*n));
            else
                out.push_back(static_cast<std::uint32_t>(data[i].integer(0, kMaxRaw)));
        }
        return out;
    }
    auto bytes = decodeBase64(data.string());
    if (!bytes) data.fail("invalid base64 data");
    if (format.compression != Compression::None) {
        std::string fault;
        // Four bytes a cell: a 10 x 10 layer must unpack to 400 bytes.
        bytes = format.compression == Compression::Zstd ? unzstdExactly(*bytes, cells * 4, fault)
                                                        : inflateExactly(*bytes, cells * 4, fault);
        if (!bytes) data.fail(fault);
    }
    // Uncompressed data meets its first length check here; the loop below reads four bytes for
    // each cell and relies on it.
    if (bytes->size() != cells * 4)
        data.fail("expected " + std::to_string(cells) + " cells (" + std::to_string(cells * 4) +
                  " bytes), found " + std::to_string(bytes->size()) + " bytes");
    out.resize(cells);
    for (std::size_t i = 0; i < cells; ++i) {
        const std::uint8_t* b = bytes->data() + 4 * i;  // little-endian
        // The top byte holds the flip flags, so it is widened to unsigned before the shift to keep
        // bit 31 out of a signed int. Bytes 05 00 00 80 give 0x80000005: gid 5, flipped
        // horizontally.
        out[i] = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    }
    return out;
}

TileChunk readChunk(const JsonAt& node, DataFormat format, bool positioned) {
    node.expectObject();
    TileChunk chunk;
    // A chunk of an infinite layer must say where it lies; a finite layer may leave x and y out
    // and then starts at (0, 0).
    if (positioned) {
        chunk.x = static_cast<int>(node["x"].integer(-kMaxCoord, kMaxCoord));
        chunk.y = static_cast<int>(node["y"].integer(-kMaxCoord, kMaxCoord));
    } else {
        chunk.x = static_cast<int>(node.integerOr("x", 0, -kMaxCoord, kMaxCoord));
        chunk.y = static_cast<int>(node.integerOr("y", 0, -kMaxCoord, kMaxCoord));
    }
    chunk.width = static_cast<int>(node["width"].integer(0, kMaxCells));
    chunk.height = static_cast<int>(node["height"].integer(0, kMaxCells));
    // Each side alone may reach kMaxCells, so the product is taken in long long and checked before
    // readData sizes a buffer by it.
    long long cells = static_cast<long long>(chunk.width) * chunk.height;
    if (cells > kMaxCells)
        node.fail(std::to_string(chunk.width) + " x " + std::to_string(chunk.height) +
                  " cells is too large (at most " + std::to_string(kMaxCells) + ")");
    chunk.cells = readData(node["data"], format, static_cast<std::size_t>(cells));
    return chunk;
}

}  // namespace

std::vector<TileChunk> readTileCells(const JsonAt& layer, bool infinite) {
    const DataFormat format = readFormat(layer);
    std::vector<TileChunk> chunks;
    if (!infinite) {
        chunks.push_back(readChunk(layer, format, false));
        return chunks;
    }
    JsonAt list = layer["chunks"];
    long long total = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        chunks.push_back(readChunk(list[i], format, true));
        total += static_cast<long long>(chunks.back().cells.size());
        // readChunk limits one chunk; this limits their sum, and stops at the chunk that crosses
        // it instead of reading the rest.
        if (total > kMaxCells)
            list[i].fail("the layer has too many cells (at most " + std::to_string(kMaxCells) +
                         ")");
    }
    return chunks;
}

}  // namespace engine::tiled::detail
