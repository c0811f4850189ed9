#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

/// The persistent store: integer keys in an SQLite database (WAL, synchronous=FULL)
/// in the data directory. A write is durable when it returns. A missing file starts
/// empty; an unreadable or corrupt one is renamed aside (never deleted), logged, and a
/// new one is started.
class Store {
public:
    /// Opens (or creates) <dataDir>/store.db, creating the folder if needed.
    explicit Store(const std::filesystem::path& dataDir);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    int getInt(std::string_view key, int defaultValue) const;
    std::optional<int> find(std::string_view key) const;
    void setInt(std::string_view key, int value);
    void remove(std::string_view key);

    const std::filesystem::path& file() const { return file_; }

private:
    void open();
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
};

/// The per-user data folder (SDL's pref path for "Swordbow").
std::filesystem::path defaultDataDir();

}  // namespace engine
