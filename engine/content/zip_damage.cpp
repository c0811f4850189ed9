/*
 * Walks a zip's own structure to find the first fault that can be put in words. It finds the end
 * record in the file's tail, uses it to load the central directory, then checks each directory
 * entry against the local header it points to. Every step relies on offsets the previous one has
 * bounded, so the order matters. An empty result also covers files it cannot open and Zip64
 * archives whose directory it does not follow.
 */
#include "engine/content/zip_damage.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <set>
#include <vector>

namespace engine {

namespace {

constexpr char kLocalHeader[] = "PK\x03\x04";
constexpr char kDirectoryEntry[] = "PK\x01\x02";
constexpr char kEndRecord[] = "PK\x05\x06";
constexpr std::int64_t kEndRecordSize = 22;
constexpr std::int64_t kLongestComment = 0xffff;
constexpr std::int64_t kLocalHeaderSize = 30;
constexpr std::int64_t kDirectoryEntrySize = 46;
constexpr std::uint32_t kZip64Marker = 0xffffffff;

class ArchiveBytes {
public:
    explicit ArchiveBytes(const std::string& file) : in_(file, std::ios::binary) {
        if (in_) in_.seekg(0, std::ios::end);
        // With size -1, every request for bytes comes back empty, so a file that cannot be opened
        // is reported as no zip.
        size_ = in_ ? static_cast<std::int64_t>(in_.tellg()) : -1;
    }
    std::int64_t size() const { return size_; }
    /// `count` bytes at `at`, or empty when they are not all in the file.
    std::string at(std::int64_t at, std::int64_t count) {
        if (at < 0 || count < 0 || at + count > size_) return {};
        std::string bytes(static_cast<std::size_t>(count), '\0');
        // A failed earlier read leaves the stream in an error state, in which the seek would do
        // nothing.
        in_.clear();
        in_.seekg(at);
        in_.read(bytes.data(), count);
        return in_ ? bytes : std::string();
    }

private:
    std::ifstream in_;
    std::int64_t size_;
};

std::uint32_t little(const std::string& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    // Starts at the highest byte, as zip numbers store the lowest first: bytes 0x02 0x01 give 258.
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

bool startsWith(const std::string& bytes, std::size_t at, const char* signature) {
    return bytes.compare(at, 4, signature) == 0;
}

}  // namespace

std::string zipDamage(const std::string& file) {
    ArchiveBytes zip(file);
    const std::string head = zip.at(0, 4);
    // An archive without entries begins directly with its end record, so that signature counts as
    // well.
    if (head.empty() || (!startsWith(head, 0, kLocalHeader) && !startsWith(head, 0, kEndRecord)))
        return {};
    const std::string prefix = "the .zip archive ";

    // The end record is the last thing in the file but for a comment of up to 64 KiB.
    const std::int64_t tailStart =
        std::max<std::int64_t>(0, zip.size() - kEndRecordSize - kLongestComment);
    const std::string tail = zip.at(tailStart, zip.size() - tailStart);
    const std::size_t end = tail.rfind(std::string(kEndRecord, 4));
    if (end == std::string::npos || end + kEndRecordSize > tail.size())
        return prefix + "is truncated: its directory at the end of the file is missing";
    const std::int64_t endAt = tailStart + static_cast<std::int64_t>(end);
    const std::uint32_t entries = little(tail, end + 10, 2);
    const std::uint32_t directorySize = little(tail, end + 12, 4);
    const std::uint32_t directoryAt = little(tail, end + 16, 4);
    // Zip64 puts this marker in a 32-bit field and keeps the real value elsewhere, so the offsets
    // here cannot be judged.
    if (directorySize == kZip64Marker || directoryAt == kZip64Marker) return {};
    // Widened to 64 bits first, as the sum of two 32-bit values could wrap and pass the test.
    if (std::int64_t{directoryAt} + directorySize > endAt)
        return prefix + "is truncated: its directory points past the data the file holds";

    const std::string directory = zip.at(directoryAt, directorySize);
    std::set<std::string> names;
    std::size_t at = 0;
    for (std::uint32_t n = 0; n < entries; ++n) {
        if (at + kDirectoryEntrySize > directory.size() ||
            !startsWith(directory, at, kDirectoryEntry))
            return prefix + "is damaged: its directory ends after " + std::to_string(n) +
                   " of its " + std::to_string(entries) + " entries";
        const std::uint32_t packed = little(directory, at + 20, 4);
        const std::size_t nameLength = little(directory, at + 28, 2);
        // Name, extra field and comment follow the fixed part of an entry; all three must be
        // skipped to reach the next one.
        const std::size_t skip =
            nameLength + little(directory, at + 30, 2) + little(directory, at + 32, 2);
        const std::uint32_t localAt = little(directory, at + 42, 4);
        if (at + kDirectoryEntrySize + nameLength > directory.size())
            return prefix + "is damaged: its directory ends inside an entry's name";
        const std::string name = directory.substr(at + kDirectoryEntrySize, nameLength);
        if (!names.insert(name).second) return prefix + "holds two entries named \"" + name + "\"";
        if (localAt != kZip64Marker && packed != kZip64Marker) {
            const std::string local = zip.at(localAt, kLocalHeaderSize);
            if (local.empty() || !startsWith(local, 0, kLocalHeader))
                return prefix + "is damaged: entry \"" + name + "\" has a bad offset (" +
                       std::to_string(localAt) + ")";
            // The local header has its own name and extra lengths, which may differ from the
            // directory's. With offset 0, a 5-byte name, no extra field and 10 packed bytes, the
            // data ends at 30 + 5 + 10 = 45, so a directory starting at 40 means truncation.
            const std::int64_t dataEnd = std::int64_t{localAt} + kLocalHeaderSize +
                                         little(local, 26, 2) + little(local, 28, 2) + packed;
            if (dataEnd > directoryAt)
                return prefix + "is truncated: entry \"" + name + "\" reaches past its data";
        }
        at += kDirectoryEntrySize + skip;
    }
    return {};
}

}  // namespace engine
