#pragma once

// Every content file the game reads (scenes, templates, the build list, maps, tilesets,
// sprite sidecars, animation controllers, ads.json, images, fonts, music, sounds) comes
// through a ContentFiles, the one place that keeps reads inside the content root. The
// root is a folder or a .zip of one, mounted with PhysicsFS, so the game plays the same
// from either (a phone's assets live inside its package). Paths follow the rule of
// engine/content/content_path.h; a path that breaks it is refused before anything is
// opened, whatever a content file says.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/limits.h"

namespace engine {

class ContentFiles final {
public:
    /// Mounts `root`: a content folder, or a .zip whose top holds what the folder would
    /// (build.json, scenes/ ...). Empty: nothing is mounted and every read fails. Symbolic
    /// links inside a folder are followed while their targets stay inside the root. Throws
    /// LoadError when `root` cannot be mounted (missing, a file that is not a .zip, or a
    /// damaged .zip: the message names the damage).
    explicit ContentFiles(std::filesystem::path root = {});
    ~ContentFiles();
    ContentFiles(const ContentFiles&) = delete;
    ContentFiles& operator=(const ContentFiles&) = delete;

    /// The root as given.
    const std::filesystem::path& root() const { return root_; }
    /// Whether the root is an archive. Its files stay as they were when it was mounted
    /// (PhysicsFS reads its directory once); a folder's files may be saved again any time.
    bool isArchive() const { return archive_; }
    /// How messages name a content file: the root joined with the path
    /// ("content/levels/level01.tmj", "content.zip/levels/level01.tmj").
    std::string label(std::string_view path) const;

    /// Whether a file is at that content path (false for a path the rule refuses).
    bool isFile(std::string_view path) const;
    /// The whole file, at most `maxBytes` of it (engine/limits.h). Throws LoadError
    /// "<label>: cannot read the file: <why>" (also for a file over the bound, or a
    /// symbolic link whose target leaves the root); a path the rule refuses throws
    /// "<root>: \"<path>\" is not a path inside the content folder: <why>" without opening
    /// anything.
    std::string read(std::string_view path,
                     std::int64_t maxBytes = limits::kContentFileBytes) const;
    /// As read, but empty when there is no such file.
    std::optional<std::string> readIfPresent(
        std::string_view path, std::int64_t maxBytes = limits::kContentFileBytes) const;

private:
    void refuseOutside(std::string_view path) const;
    void refuseLinksOutside(std::string_view path) const;
    std::string mounted(std::string_view path) const;

    std::filesystem::path root_;
    std::filesystem::path realRoot_;  ///< a folder's root, links resolved; empty for a .zip
    std::string mountPoint_;          ///< empty: nothing mounted
    bool archive_ = false;
};

}  // namespace engine
