#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The store cannot be used at all (the data folder cannot be made or written, or a
/// read or write fails): one line naming the file and the fault.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The persistent store: integer keys in an SQLite database (WAL, synchronous=FULL)
/// in the data directory. A write is durable when it returns. A missing file starts
/// empty; an unreadable or corrupt one is renamed aside as store.db.corrupt-<time>
/// (with its -wal and -shm files; never deleted), logged, and a new one is started.
/// Use from one thread.
class Store final {
public:
    /// Opens (or creates) <dataDir>/store.db, creating the folder if needed.
    /// Throws StoreError when the folder or a fresh database cannot be used.
    explicit Store(const std::filesystem::path& dataDir);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /// The value under `key`, or `defaultValue` when absent. Throws StoreError on I/O faults.
    int getInt(std::string_view key, int defaultValue) const;
    /// The value under `key`, if any.
    std::optional<int> find(std::string_view key) const;
    /// Writes (or replaces) the value; on disk when this returns. Throws StoreError.
    void setInt(std::string_view key, int value);
    /// Deletes the key (absent keys are fine); on disk when this returns.
    void remove(std::string_view key);

    /// <dataDir>/store.db.
    const std::filesystem::path& file() const { return file_; }

private:
    enum class OpenResult { Ok, Damaged };
    void open();
    OpenResult tryOpen(std::string& fault);
    /// Checks an existing file without changing it or its journals (read-only, immutable):
    /// sound pages, and a layout of ours or none at all.
    OpenResult checkExisting(std::string& fault) const;
    void close();
    void setAside(const std::string& fault);
    [[noreturn]] void fail(std::string_view what) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
};

/// The per-user data folder (SDL's pref path for "Swordbow"). Throws StoreError when
/// the platform offers none.
std::filesystem::path defaultDataDir();

}  // namespace engine
