/*
 * Unpacks a whole zlib or gzip stream in memory into a buffer of the expected size. If that buffer
 * fills before the stream ends, a second call offers one more byte of room, and the return code,
 * the bytes produced and the input left over then decide between success and a worded fault.
 */
#include "engine/tiled/inflate.h"

#include <zlib.h>

namespace engine::tiled {

std::optional<std::vector<std::uint8_t>> inflateExactly(std::span<const std::uint8_t> packed,
                                                        std::size_t expectedBytes,
                                                        std::string& fault) {
    z_stream z{};
    // 15 window bits, +32: take either a zlib or a gzip header.
    if (inflateInit2(&z, 15 + 32) != Z_OK) {
        fault = "cannot start the decompressor";
        return std::nullopt;
    }
    std::vector<std::uint8_t> out(expectedBytes);
    // By default zlib declares next_in without const, though inflate only reads from it.
    z.next_in = const_cast<Bytef*>(packed.data());
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    int rc = inflate(&z, Z_FINISH);
    // One spare byte tells a stream that holds more than it should from one that ends.
    std::uint8_t spare = 0;
    // Z_BUF_ERROR with output room left means the input ran out, so only a full buffer earns the
    // second call.
    if (rc == Z_BUF_ERROR && z.avail_out == 0) {
        z.next_out = &spare;
        z.avail_out = 1;
        rc = inflate(&z, Z_FINISH);
    }
    const std::size_t produced = z.total_out;
    const bool trailing = z.avail_in > 0;
    const std::string message = z.msg ? z.msg : "";
    inflateEnd(&z);

    const std::string expected = std::to_string(expectedBytes) + " bytes";
    // Tested before Z_BUF_ERROR, which an overlong stream can also return once the spare byte is
    // used: with 4 bytes expected, 5 produced means too long, not cut short.
    if (produced > expectedBytes || (rc == Z_STREAM_END && trailing)) {
        fault = "the compressed data holds more than " + expected;
    } else if (rc == Z_STREAM_END && produced < expectedBytes) {
        fault = "the compressed data holds " + std::to_string(produced) + " bytes, expected " +
                expected;
    } else if (rc == Z_BUF_ERROR) {
        fault =
            "the compressed data ends early (" + std::to_string(produced) + " of " + expected + ")";
    } else if (rc != Z_STREAM_END) {
        fault = "damaged compressed data" + (message.empty() ? "" : ": " + message);
    } else {
        return out;
    }
    return std::nullopt;
}

}  // namespace engine::tiled
