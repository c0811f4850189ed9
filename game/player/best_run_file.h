#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/player/replay_file.h"

/// A player's best run of one level: a replay file in the data folder's "best-runs"
/// folder, beside the store, named after the level number alone. A file that cannot be
/// read is set aside beside it, never silently lost.
class BestRunFile final {
public:
    /// `dataDir` empty (the platform offers no data folder): nothing is kept.
    BestRunFile(std::filesystem::path dataDir, int level);

    const std::filesystem::path& path() const { return path_; }
    /// The stored run, or nothing when there is none. One that cannot be read (or that
    /// is another level's) is renamed aside as <name>.unreadable-<time>, with a log line.
    std::optional<replays::Replay> read() const;
    /// Writes through a temporary file renamed over the old one, so a crash leaves either
    /// run whole; false, with a log line, when the disk refuses.
    bool write(const replays::Replay& run) const;
    /// Removes the stored run (it no longer holds), saying why in the log.
    void drop(const std::string& why) const;

private:
    void setAside(const std::string& fault) const;

    int level_;
    std::filesystem::path path_;
};
