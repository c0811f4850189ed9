#include "engine/store.h"

#include <SDL.h>
#include <sqlite3.h>

#include <ctime>
#include <limits>
#include <system_error>

#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Resets a cached statement however the call leaves, so the next call starts clean.
class StatementUse final {
public:
    explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StatementUse() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* stmt_;
};

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

void bindKey(sqlite3_stmt* stmt, std::string_view key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

Store::Store(const fs::path& dataDir) : file_(dataDir / "store.db") {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir)) {
        throw StoreError("cannot use data folder " + dataDir.string() + ": " +
                         (ec ? ec.message() : std::string("not a folder")));
    }
    open();
}

Store::~Store() { close(); }

void Store::open() {
    std::string fault;
    if (tryOpen(fault) == OpenResult::Ok) return;
    setAside(fault);
    if (tryOpen(fault) != OpenResult::Ok) {
        throw StoreError(file_.string() + ": a new store cannot be started: " + fault);
    }
}

Store::OpenResult Store::tryOpen(std::string& fault) {
    close();
    const bool existed = fs::exists(file_);
    int rc =
        sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A file that is there but cannot be opened counts as unreadable: set it aside.
    auto classify = [&](int code, std::string what) {
        fault = std::move(what);
        if (isDamage(code) || ((code & 0xff) == SQLITE_CANTOPEN && existed)) {
            return OpenResult::Damaged;
        }
        throw StoreError(file_.string() + ": " + fault);
    };
    if (rc != SQLITE_OK) {
        return classify(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    }
    sqlite3_busy_timeout(db_, 2000);

    // Damage shows on the first read; quick_check reads every page of a small store.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) {
            const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            const std::string verdict = first ? first : "";
            if (verdict != "ok") {
                sqlite3_finalize(check);
                fault = "integrity check failed: " + verdict;
                return OpenResult::Damaged;
            }
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_OK && rc != SQLITE_DONE) return classify(rc, sqlite3_errmsg(db_));

    // WAL with synchronous=FULL: a commit is on disk when it returns, even across a
    // power cut. The table is made once; its layout is part of the save format.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL);";
    rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return classify(rc, sqlite3_errmsg(db_));

    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&select_, "SELECT value FROM kv WHERE key = ?1"},
        {&upsert_,
         "INSERT INTO kv(key, value) VALUES(?1, ?2) "
         "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&delete_, "DELETE FROM kv WHERE key = ?1"},
    };
    for (const auto& s : statements) {
        rc = sqlite3_prepare_v2(db_, s.sql, -1, s.stmt, nullptr);
        if (rc == SQLITE_OK) continue;
        // A database of some other layout is as useless to us as a damaged one.
        fault = std::string("not a store of this game: ") + sqlite3_errmsg(db_);
        if ((rc & 0xff) == SQLITE_ERROR) return OpenResult::Damaged;
        return classify(rc, fault);
    }
    return OpenResult::Ok;
}

void Store::close() {
    for (sqlite3_stmt** stmt : {&select_, &upsert_, &delete_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Store::setAside(const std::string& fault) {
    close();
    const fs::path base = withSuffix(file_, ".corrupt-" + timestamp());
    fs::path target = base;
    for (int n = 2; fs::exists(target) || fs::exists(withSuffix(target, "-wal")); ++n) {
        target = withSuffix(base, "-" + std::to_string(n));
    }
    std::error_code ec;
    fs::rename(file_, target, ec);
    if (ec) {
        throw StoreError(file_.string() + " is unreadable or corrupt (" + fault +
                         ") and cannot be set aside: " + ec.message());
    }
    // The journal files belong to the damaged database: keep them beside it.
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path from = withSuffix(file_, suffix);
        if (!fs::exists(from)) continue;
        fs::rename(from, withSuffix(target, suffix), ec);
        if (ec) {
            throw StoreError("cannot move " + from.string() + " beside " + target.string() + ": " +
                             ec.message());
        }
    }
    log("store: " + file_.string() + " is unreadable or corrupt (" + fault + "); moved to " +
        target.string() + " and started a new store");
}

void Store::fail(std::string_view what) const {
    throw StoreError(file_.string() + ": " + std::string(what) + ": " + sqlite3_errmsg(db_));
}

std::optional<int> Store::find(std::string_view key) const {
    StatementUse use(select_);
    bindKey(select_, key);
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) fail("cannot read key \"" + std::string(key) + "\"");
    const sqlite3_int64 value = sqlite3_column_int64(select_, 0);
    if (sqlite3_column_type(select_, 0) != SQLITE_INTEGER ||
        value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        // Only another program writes such values; treat the key as absent.
        log("store: key \"" + std::string(key) + "\" in " + file_.string() +
            " holds no 32-bit integer; ignored");
        return std::nullopt;
    }
    return static_cast<int>(value);
}

int Store::getInt(std::string_view key, int defaultValue) const {
    return find(key).value_or(defaultValue);
}

void Store::setInt(std::string_view key, int value) {
    StatementUse use(upsert_);
    bindKey(upsert_, key);
    sqlite3_bind_int(upsert_, 2, value);
    if (sqlite3_step(upsert_) != SQLITE_DONE) fail("cannot write key \"" + std::string(key) + "\"");
}

void Store::remove(std::string_view key) {
    StatementUse use(delete_);
    bindKey(delete_, key);
    if (sqlite3_step(delete_) != SQLITE_DONE) {
        fail("cannot delete key \"" + std::string(key) + "\"");
    }
}

fs::path defaultDataDir() {
    char* path = SDL_GetPrefPath("Swordbow", "Swordbow");
    if (!path) throw StoreError(std::string("no per-user data folder: ") + SDL_GetError());
    fs::path result(path);
    SDL_free(path);
    return result;
}

}  // namespace engine
