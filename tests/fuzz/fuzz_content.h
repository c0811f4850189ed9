#pragma once

// What the fuzz targets share: a scratch content folder, made once per process from
// the shipped content, and the bundle form of an input that holds several files.
//
// A bundle is a list of parts split by NUL bytes; each part is a relative path, a
// newline, then the file's bytes: "levels/a.tmj\n{...}\0levels/tiles.tsj\n{...}".
// Each input's files are written over the scratch folder and put back after it ran,
// so the next input sees the shipped content again.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ContentFiles;
}

namespace fuzz {

struct Part {
    std::string path;  ///< relative to the content folder, checked: no "..", no root
    std::string_view bytes;
};

/// The parts of a bundle; parts whose path is not a plain relative one are left out.
std::vector<Part> splitBundle(const std::uint8_t* data, std::size_t size);

/// The scratch content folder: a copy of the shipped content without its fonts, music
/// and sounds (no reader here opens them). Logging is silenced on first use.
const std::filesystem::path& scratchContent();

/// The scratch folder mounted once for the whole run; a World over scratchContent()
/// shares this mount instead of setting up the file library for every input.
const engine::ContentFiles& scratchFiles();
std::shared_ptr<const engine::ContentFiles> scratchFilesShared();

/// Writes the parts into the scratch folder; the destructor puts back what was there.
class WrittenParts final {
public:
    explicit WrittenParts(const std::vector<Part>& parts);
    ~WrittenParts();
    WrittenParts(const WrittenParts&) = delete;
    WrittenParts& operator=(const WrittenParts&) = delete;

private:
    std::map<std::filesystem::path, std::optional<std::string>> before_;
};

}  // namespace fuzz
