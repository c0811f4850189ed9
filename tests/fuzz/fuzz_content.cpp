/*
 * Turns one fuzz input into files that the engine's readers can open by path. Bytes are split into
 * named parts, written over a temporary copy of the shipped content, and undone when the
 * WrittenParts object dies, so that object must outlive the read. The folder and its mount are
 * function statics built on first call and shared by every later input.
 */
#include "fuzz_content.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/content/content_files.h"
#include "engine/log.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

bool plainRelative(std::string_view path) {
    if (path.empty() || path.size() > 200 || path.front() == '/') return false;
    for (const char c : path) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == '/';
        if (!ok) return false;
    }
    // Dots pass the character check, so whole pieces are compared here: "a..b" is kept,
    // "levels/../x" is refused.
    for (const auto& piece : fs::path(path))
        if (piece == ".." || piece == ".") return false;
    return true;
}

// No value means the file could not be opened, which differs from an empty file: the first is
// later removed, the second written back empty.
std::optional<std::string> readIfThere(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write(const fs::path& file, std::string_view bytes) {
    std::error_code ec;
    // Errors are dropped: for "build.json/x" no folder can be made, the stream fails to open and
    // nothing is written.
    fs::create_directories(file.parent_path(), ec);
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

// The parts' bytes point into `data`, which must outlive them; only the paths are copied.
std::vector<Part> splitBundle(const std::uint8_t* data, std::size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    std::vector<Part> parts;
    std::size_t start = 0;
    while (start <= all.size() && parts.size() < 16) {
        // For "a\nX\0b\nY" (7 bytes) the ends are 3 and then 7, the size standing in for a missing
        // NUL; start becomes 8 and the loop stops.
        const std::size_t end = std::min(all.find('\0', start), all.size());
        const std::string_view piece = all.substr(start, end - start);
        const std::size_t newline = piece.find('\n');
        if (newline != std::string_view::npos && plainRelative(piece.substr(0, newline)))
            parts.push_back({std::string(piece.substr(0, newline)), piece.substr(newline + 1)});
        start = end + 1;
    }
    return parts;
}

const fs::path& scratchContent() {
    static const fs::path root = [] {
        engine::setLogSink([](std::string_view) {});
        // In memory where the system offers it: every input writes and restores files.
        std::error_code ec;
        const fs::path tmp =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (tmp / "swordbow-fuzz-XXXXXX").string();
        // mkdtemp replaces the X's in `pattern` itself, so `dir` is taken from it afterwards.
        if (!mkdtemp(pattern.data())) abort();
        const fs::path dir = pattern;
        for (const auto& entry : fs::directory_iterator(SWORDBOW_CONTENT)) {
            const std::string name = entry.path().filename().string();
            if (name == "fonts" || name == "music" || name == "sounds") continue;
            fs::copy(entry.path(), dir / name, fs::copy_options::recursive);
        }
        // Removed with the process: nothing of it is worth keeping.
        static const struct Remover {
            fs::path dir;
            ~Remover() {
                std::error_code ec;
                fs::remove_all(dir, ec);
            }
        } remover{dir};
        return dir;
    }();
    return root;
}

std::shared_ptr<const engine::ContentFiles> scratchFilesShared() {
    // Calling scratchContent() here completes its statics first, so at exit this mount is released
    // before the folder is deleted.
    static const auto files = std::make_shared<const engine::ContentFiles>(scratchContent());
    return files;
}

const engine::ContentFiles& scratchFiles() { return *scratchFilesShared(); }

WrittenParts::WrittenParts(const std::vector<Part>& parts) {
    for (const Part& part : parts) {
        const fs::path file = scratchContent() / part.path;
        std::error_code ec;
        if (fs::is_directory(file, ec)) continue;
        // A path given twice keeps its first saved state, the shipped one, while the later part's
        // bytes win on disk.
        if (!before_.contains(file)) before_[file] = readIfThere(file);
        write(file, part.bytes);
    }
}

WrittenParts::~WrittenParts() {
    for (const auto& [file, bytes] : before_) {
        std::error_code ec;
        if (bytes)
            write(file, *bytes);
        else
            fs::remove(file, ec);
    }
}

}  // namespace fuzz
