#pragma once

// Small .zip archives made in memory for tests of the content layer: entries stored or
// deflated, names repeated at will, and the bytes left open to damage on purpose.

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace support {

class ZipWriter final {
public:
    void add(const std::string& name, const std::string& bytes, bool deflate = false) {
        std::string packed = bytes;
        if (deflate) packed = deflated(bytes);
        const auto crc = static_cast<std::uint32_t>(crc32(
            0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
        Entry e{name,
                static_cast<std::uint32_t>(data_.size()),
                crc,
                static_cast<std::uint32_t>(packed.size()),
                static_cast<std::uint32_t>(bytes.size()),
                deflate};
        header(data_, "PK\x03\x04", 20, e);
        put(data_, name.size(), 2);
        put(data_, 0, 2);
        data_ += name;
        data_ += packed;
        entries_.push_back(e);
    }

    /// The whole archive: entries, directory, end record.
    std::string bytes() const {
        std::string out = data_, directory;
        for (const Entry& e : entries_) {
            directory += "PK\x01\x02";
            put(directory, 20, 2);  // made by
            header(directory, "", 20, e);
            put(directory, e.name.size(), 2);
            for (int field : {2, 2, 2, 2}) put(directory, 0, field);  // extra, comment, disk, attr
            put(directory, 0, 4);                                     // external attributes
            put(directory, e.offset, 4);
            directory += e.name;
        }
        const std::size_t at = out.size();
        out += directory;
        out += "PK\x05\x06";
        put(out, 0, 2);
        put(out, 0, 2);
        put(out, entries_.size(), 2);
        put(out, entries_.size(), 2);
        put(out, directory.size(), 4);
        put(out, at, 4);
        put(out, 0, 2);
        return out;
    }

    /// Where the directory entry of entry `n` keeps its local header's offset.
    std::size_t offsetFieldOf(std::size_t n) const {
        std::size_t at = data_.size();
        for (std::size_t i = 0; i < n; ++i) at += 46 + entries_[i].name.size();
        return at + 42;
    }

    static void write(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }

private:
    struct Entry {
        std::string name;
        std::uint32_t offset, crc, packed, size;
        bool deflate;
    };

    static void put(std::string& out, std::uint64_t value, int width) {
        for (int i = 0; i < width; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
    }
    // The fields a local header and a directory entry share, from "version needed".
    static void header(std::string& out, const char* signature, int version, const Entry& e) {
        out += signature;
        put(out, version, 2);
        put(out, 0, 2);                  // flags
        put(out, e.deflate ? 8 : 0, 2);  // method
        put(out, 0, 4);                  // time and date
        put(out, e.crc, 4);
        put(out, e.packed, 4);
        put(out, e.size, 4);
    }
    static std::string deflated(const std::string& bytes) {
        z_stream z{};
        deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
        std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        z.avail_in = static_cast<uInt>(bytes.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        deflate(&z, Z_FINISH);
        out.resize(z.total_out);
        deflateEnd(&z);
        return out;
    }

    std::string data_;
    std::vector<Entry> entries_;
};

}  // namespace support
