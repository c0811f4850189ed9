#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/limits.h"

namespace engine {

class ContentFiles;

/// The files one read of content went through, with the bytes each held then. What was
/// made from them may be used again while every one still holds the same bytes: a level
/// designer who saves a file and reloads sees the change, a retry reads nothing twice.
class FilesRead final {
public:
    /// The whole file, as ContentFiles::read gives it (and throws), recorded. The bytes
    /// are the recorded ones, not a copy: valid until the next read.
    std::string_view read(const ContentFiles& content, std::string_view path,
                          std::int64_t maxBytes = limits::kContentFileBytes);
    /// Whether each recorded file is still there with the bytes it held (always, in an
    /// archive).
    bool unchanged(const ContentFiles& content) const;
    /// The same files with the bytes they hold now (a missing or unreadable one as empty):
    /// what a watch compares later saves with.
    FilesRead now(const ContentFiles& content) const;
    /// FNV-1a (64 bits) of every path and its bytes, in the order read: what was built
    /// from them is known to be the same while it is.
    std::uint64_t fingerprint() const;

private:
    std::vector<std::pair<std::string, std::string>> files_;  ///< content path, bytes
};

}  // namespace engine
