/*
 * Reads the declared dimensions straight from the leading bytes and checks them against the
 * limits, without decoding pixels. The signature picks the PNG or JPEG parser; the parser's size
 * and the matching decoder name go into one header, which the fault check turns into a message or
 * an empty string.
 */
#include "engine/content/image_size.h"

#include "engine/limits.h"

namespace engine {

namespace {

// The caller must have checked that the bytes exist. Bytes 0x01 0x02 give 1 * 256 + 2 = 258.
std::int64_t bigEndian(std::string_view b, std::size_t at, int width) {
    std::int64_t v = 0;
    for (int i = 0; i < width; ++i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

bool startsWith(std::string_view b, std::string_view magic) {
    return b.substr(0, magic.size()) == magic;
}

std::optional<ImageSize> png(std::string_view b) {
    // The signature, then the IHDR chunk first of all: length, "IHDR", width, height.
    if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
    return ImageSize{bigEndian(b, 16, 4), bigEndian(b, 20, 4)};
}

std::optional<ImageSize> jpeg(std::string_view b) {
    // Markers follow one another; a start-of-frame marker holds the size.
    std::size_t at = 2;
    // Nine bytes cover a frame marker up to the end of its width: marker 2, length 2, precision 1,
    // height 2, width 2.
    while (at + 9 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xff) return std::nullopt;
        const unsigned marker = static_cast<unsigned char>(b[at + 1]);
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        const bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        // JPEG stores height before width, hence the swapped offsets.
        if (frame) return ImageSize{bigEndian(b, at + 7, 2), bigEndian(b, at + 5, 2)};
        if (marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7) || marker == 0x01) {
            at += 2;  // markers without a length
            continue;
        }
        // The length counts its own two bytes but not the marker: length 16 moves 18 bytes on.
        at += 2 + static_cast<std::size_t>(bigEndian(b, at + 2, 2));
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> imageHeader(std::string_view b) {
    std::optional<ImageSize> size;
    const char* type = nullptr;
    if (startsWith(b, "\x89PNG\r\n\x1a\n")) {
        size = png(b);
        type = "PNG";
    } else if (startsWith(b, "\xff\xd8")) {
        size = jpeg(b);
        type = "JPG";
    }
    if (!size) return std::nullopt;
    return ImageHeader{*size, type};
}

std::string imageSizeFault(std::string_view bytes) {
    const std::optional<ImageHeader> header = imageHeader(bytes);
    if (!header) return "it is not a PNG or JPEG image whose header gives its size";
    const ImageSize* size = &header->size;
    const std::string declared =
        std::to_string(size->width) + " x " + std::to_string(size->height) + " pixels";
    // This must precede the byte check: two PNG sides near 2^32, times 4, would overflow 64 bits.
    if (size->width > limits::kImageSide || size->height > limits::kImageSide)
        return "the image is " + declared + ", over the limit of " +
               std::to_string(limits::kImageSide) + " pixels a side";
    if (size->width * size->height * 4 > limits::kImageBytes)
        return "the image is " + declared + ", over the limit of " +
               std::to_string(limits::kImageBytes) + " bytes decoded";
    return {};
}

}  // namespace engine
