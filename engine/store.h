#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class StoreConnection;

/// The persistent store: integer keys in an SQLite database (WAL, synchronous=FULL)
/// in the data folder. The values are read when it opens and kept in memory; a write is
/// on disk when it returns, if the disk takes it. A missing file starts empty; an
/// unreadable or corrupt one is renamed aside as store.db.corrupt-<time> (with its -wal
/// and -shm files; never deleted), logged, and a new one is started.
///
/// A store that cannot be written (full disk, read-only file or folder, no data folder)
/// never stops the game: the fault is logged once, the values live on in memory, and
/// each later write tries again to put every unsaved change on disk. Use from one thread.
class Store final {
public:
    /// Opens (or creates) <dataDir>/store.db, creating the folder if needed. An empty
    /// `dataDir` (the platform offers none) keeps everything in memory.
    explicit Store(const std::filesystem::path& dataDir);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /// The value under `key`, or `defaultValue` when absent.
    int getInt(std::string_view key, int defaultValue) const;
    /// The value under `key`, if any.
    std::optional<int> find(std::string_view key) const;
    /// Writes (or replaces) the value.
    void setInt(std::string_view key, int value);
    /// Writes the value unless the key holds a higher one, on disk as well as here: what
    /// only grows (progress) never goes down, even when the disk was out of reach at the
    /// start and holds more than this session has seen.
    void raiseInt(std::string_view key, int value);
    /// Deletes the key (absent keys are fine).
    void remove(std::string_view key);
    /// Whether every change so far is on disk.
    bool saved() const { return pending_.empty(); }

    /// <dataDir>/store.db.
    const std::filesystem::path& file() const { return file_; }

private:
    enum class Verdict { Sound, Damaged, Unchecked };
    struct Change {
        enum Kind { Set, Raise, Remove } kind;
        int value = 0;
    };
    using Values = std::map<std::string, int, std::less<>>;

    bool connect();
    Verdict check(Values& values, std::string& fault) const;
    bool setAside(const std::string& fault);
    void adopt(Values disk);
    void change(std::string_view key, Change next);
    void save();
    void report(const std::string& fault);

    std::filesystem::path dataDir_;
    std::filesystem::path file_;
    std::unique_ptr<StoreConnection> db_;
    Values values_;
    std::map<std::string, Change, std::less<>> pending_;  // changes not yet on disk
    bool failing_ = false;  // the last attempt to reach the disk failed, and was logged
};

/// The per-user data folder (SDL's pref path for "Swordbow"); empty when the platform
/// offers none.
std::filesystem::path defaultDataDir();

}  // namespace engine
