/*
 * Keeps each file's path and bytes in the order read, so later checks can replay the list against
 * the content. One list serves all the methods: reading appends to it, while comparing, refreshing
 * and hashing only walk it.
 */
#include "engine/content/files_read.h"

#include "engine/content/content_files.h"
#include "engine/load_error.h"

namespace engine {

std::string_view FilesRead::read(const ContentFiles& content, std::string_view path,
                                 std::int64_t maxBytes) {
    // The content read finishes before anything is appended, so a read that throws records
    // nothing. The view ends at the next append because growing the vector may move the strings.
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

std::uint64_t FilesRead::fingerprint() const {
    std::uint64_t h = 14695981039346656037ull;
    const auto add = [&h](std::string_view text) {
        for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
        // Without this separator, "ab" then "c" would hash like "a" then "bc".
        h = (h ^ 0xffu) * 1099511628211ull;  // a path's end is never its file's start
    };
    for (const auto& [path, bytes] : files_) {
        add(path);
        add(bytes);
    }
    return h;
}

}  // namespace engine
