/*
 * Unpacks Zstandard data whose unpacked size the caller already knows, and accepts it only when
 * exactly that many bytes come out. A size stated by the frame is compared first, then the bytes
 * really produced are counted. Each rejection returns nullopt with its reason in `fault`, which
 * success leaves untouched.
 */
#include "engine/tiled/inflate.h"

#include <zstd.h>
#include <zstd_errors.h>

namespace engine::tiled {

std::optional<std::vector<std::uint8_t>> unzstdExactly(std::span<const std::uint8_t> packed,
                                                       std::size_t expectedBytes,
                                                       std::string& fault) {
    const std::string expected = std::to_string(expectedBytes) + " bytes";
    // The frame's own size, when it states one, is checked before any memory is given.
    const unsigned long long stated = ZSTD_getFrameContentSize(packed.data(), packed.size());
    if (stated == ZSTD_CONTENTSIZE_ERROR) {
        fault = "damaged compressed data: not a Zstandard frame";
        return std::nullopt;
    }
    // A frame may leave its size out; that is no error, and the count after decompression decides.
    if (stated != ZSTD_CONTENTSIZE_UNKNOWN && stated != expectedBytes) {
        fault =
            "the compressed data holds " + std::to_string(stated) + " bytes, expected " + expected;
        return std::nullopt;
    }
    // One spare byte tells a frame that holds more than it should from one that ends.
    std::vector<std::uint8_t> out(expectedBytes + 1);
    const std::size_t produced =
        ZSTD_decompress(out.data(), out.size(), packed.data(), packed.size());
    if (ZSTD_isError(produced)) {
        // With 4 bytes expected the buffer holds 5: an unstated 5 fits and fails the count below,
        // while 6 ends here.
        const bool tooLong = ZSTD_getErrorCode(produced) == ZSTD_error_dstSize_tooSmall;
        fault = tooLong ? "the compressed data holds more than " + expected
                        : std::string("damaged compressed data: ") + ZSTD_getErrorName(produced);
        return std::nullopt;
    }
    if (produced != expectedBytes) {
        fault = produced > expectedBytes ? "the compressed data holds more than " + expected
                                         : "the compressed data holds " + std::to_string(produced) +
                                               " bytes, expected " + expected;
        return std::nullopt;
    }
    // Drops the spare byte, leaving exactly expectedBytes.
    out.pop_back();
    return out;
}

}  // namespace engine::tiled
