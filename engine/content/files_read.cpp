#include "engine/content/files_read.h"

#include "engine/content/content_files.h"
#include "engine/load_error.h"

namespace engine {

std::string_view FilesRead::read(const ContentFiles& content, std::string_view path,
                                 std::int64_t maxBytes) {
    return files_.emplace_back(std::string(path), content.read(path, maxBytes)).second;
}

bool FilesRead::unchanged(const ContentFiles& content) const {
    if (content.isArchive()) return true;
    for (const auto& [path, bytes] : files_) {
        try {
            const std::optional<std::string> now = content.readIfPresent(path);
            if (!now || *now != bytes) return false;
        } catch (const LoadError&) {
            return false;  // read again, the read names the fault
        }
    }
    return true;
}

FilesRead FilesRead::now(const ContentFiles& content) const {
    FilesRead out;
    for (const auto& [path, bytes] : files_) {
        std::string current;
        try {
            current = content.readIfPresent(path).value_or(std::string());
        } catch (const LoadError&) {
        }
        out.files_.emplace_back(path, std::move(current));
    }
    return out;
}

}  // namespace engine
