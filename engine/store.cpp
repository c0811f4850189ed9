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

// An existing file that cannot be read as a database: damaged, unopenable or failing reads.
bool unreadable(int rc) {
    const int primary = rc & 0xff;
    return isDamage(rc) || primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR;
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

// A file: URI for a path, with the characters URIs give a meaning escaped.
std::string fileUri(const fs::path& file) {
    std::string uri = "file:";
    for (const char ch : file.string()) {
        if (ch == '%' || ch == '?' || ch == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[static_cast<unsigned char>(ch) >> 4];
            uri += kHex[static_cast<unsigned char>(ch) & 0xf];
        } else {
            uri += ch;
        }
    }
    return uri + "?immutable=1";
}

// The first column of the first row of a query; nullopt when it fails with `rc` set.
std::optional<std::string> firstText(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    std::optional<std::string> result;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            result = text ? text : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            result = "";
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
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

Store::OpenResult Store::checkExisting(std::string& fault) const {
    // Immutable: SQLite takes no locks, writes nothing and leaves a -wal file alone, so a
    // damaged file and its journals are set aside exactly as they were found.
    if (!fs::is_regular_file(file_)) {
        fault = "not a regular file";
        return OpenResult::Damaged;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(fileUri(file_).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                             nullptr);
    auto verdict = [&](OpenResult result, std::string what) {
        fault = std::move(what);
        sqlite3_close_v2(db);
        return result;
    };
    // A failure that is not about the file itself (no memory, say) is no reason to move it.
    auto failed = [&] {
        const std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        if (unreadable(rc)) return verdict(OpenResult::Damaged, why);
        sqlite3_close_v2(db);
        throw StoreError(file_.string() + ": " + why);
    };
    if (rc != SQLITE_OK) return failed();
    // Damage shows on the first read; quick_check reads every page of a small store.
    const auto check = firstText(db, "PRAGMA quick_check", rc);
    if (!check) return failed();
    if (*check != "ok") return verdict(OpenResult::Damaged, "integrity check failed: " + *check);
    // A database of some other layout is as useless to us as a damaged one.
    const auto tables =
        firstText(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", rc);
    if (tables && *tables != "0" && !firstText(db, "SELECT key, value FROM kv LIMIT 0", rc)) {
        return verdict(OpenResult::Damaged,
                       std::string("not a store of this game: ") + sqlite3_errmsg(db));
    }
    return verdict(OpenResult::Ok, "");
}

Store::OpenResult Store::tryOpen(std::string& fault) {
    close();
    if (fs::exists(file_) && checkExisting(fault) == OpenResult::Damaged) {
        return OpenResult::Damaged;
    }
    int rc =
        sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) fail("cannot open the store");
    sqlite3_busy_timeout(db_, 2000);

    // WAL with synchronous=FULL: a commit is on disk when it returns, even across a
    // power cut. The table is made once; its layout is part of the save format.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL);";
    if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) != SQLITE_OK) {
        fail("cannot set up the store");
    }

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
        if (sqlite3_prepare_v2(db_, s.sql, -1, s.stmt, nullptr) != SQLITE_OK) {
            fail("cannot prepare the store's statements");
        }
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
