#pragma once

#include <chrono>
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
/// A store that cannot be written (full disk or file size limit, read-only file or folder,
/// no data folder) never stops the game: the fault is logged once, the values live on in
/// memory, and every unsaved change is tried again at each later write, every
/// kRetryEvery (retryIfDue) and when the store closes. A store.db that is a symbolic link
/// is not written through. Values that are no 32-bit integer (another program's) are set
/// aside in a table of their own. Use from one thread.
class Store final {
public:
    using Clock = std::chrono::steady_clock;

    /// Opens (or creates) <dataDir>/store.db, creating the folder if needed. An empty
    /// `dataDir` (the platform offers none) keeps everything in memory.
    explicit Store(const std::filesystem::path& dataDir);
    /// Tries once more to put unsaved changes on disk: the last win of a session that met
    /// a moment of full disk is saved at quit if the space came back.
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
    /// Tries the unsaved changes again when kRetryEvery has passed since the last attempt
    /// failed; cheap otherwise. The world calls it every frame.
    void retryIfDue() {
        if (!pending_.empty()) retryIfDue(Clock::now());
    }
    void retryIfDue(Clock::time_point now);
    static constexpr std::chrono::seconds kRetryEvery{3};

    /// <dataDir>/store.db.
    const std::filesystem::path& file() const { return file_; }

    /// Called after every write that reached the file, on the thread that wrote it. Where
    /// the file system is only a copy in memory (a browser's), the platform copies it to
    /// lasting storage from here. One for the process; empty to remove it.
    static void setAfterCommit(std::function<void()> listener);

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
    static std::function<void()>& afterCommit();

    std::filesystem::path dataDir_;
    std::filesystem::path file_;
    std::unique_ptr<StoreConnection> db_;
    Values values_;
    std::map<std::string, Change, std::less<>> pending_;  // changes not yet on disk
    bool failing_ = false;  // the last attempt to reach the disk failed, and was logged
    Clock::time_point lastFailure_;
};

/// The per-user data folder (SDL's pref path for "Swordbow"); empty when the platform
/// offers none.
std::filesystem::path defaultDataDir();

}  // namespace engine
