#include "engine/store.h"

#include <SDL.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/store_check_copy.h"
#include "engine/time.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// SQLite's last fault on `db`. Past a file size limit (ulimit -f) a write fails with
// EFBIG, which SQLite reports as a plain write error: a full disk in all but name, and
// said so (SQLite keeps no reliable errno to tell them apart).
std::string faultOf(sqlite3* db) {
    rlimit size{};
    if (sqlite3_extended_errcode(db) == SQLITE_IOERR_WRITE && getrlimit(RLIMIT_FSIZE, &size) == 0 &&
        size.rlim_cur != RLIM_INFINITY)
        return "database or disk is full: a write failed under a file size limit of " +
               std::to_string(size.rlim_cur) + " bytes";
    return sqlite3_errmsg(db);
}

}  // namespace

// One open store database with the store's statements prepared on it; closes itself
// however it is left, so no failure path keeps a handle.
class StoreConnection final {
public:
    /// Opens `name` for writing and prepares every statement the store runs. Null with
    /// `fault` and `damaged` set when it cannot: `damaged` when the file is no store of
    /// ours (not a database, damaged, or a layout the statements cannot run on).
    static std::unique_ptr<StoreConnection> open(const fs::path& name, std::string& fault,
                                                 bool& damaged);
    ~StoreConnection();
    StoreConnection(const StoreConnection&) = delete;
    StoreConnection& operator=(const StoreConnection&) = delete;

    bool readOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }
    /// SQLite's page check: "ok", or the first fault found.
    std::optional<std::string> quickCheck(std::string& fault, bool& damaged);
    /// Moves every value that is no 32-bit integer (another program's text, a 64-bit
    /// number, NULL) into the table kv_aside, kept there, and logs each once: the key is
    /// then absent, and the game's next write of it stores a value it can read.
    void setAsideOddValues();
    /// Every key holding a 32-bit integer.
    std::optional<std::map<std::string, int, std::less<>>> readAll(std::string& fault,
                                                                   bool& damaged);
    /// Sets, raises or deletes one key inside a transaction begun with `begin`.
    bool set(std::string_view key, int value) { return run(upsert_, key, value); }
    bool raise(std::string_view key, int value) { return run(raise_, key, value); }
    bool remove(std::string_view key) { return run(delete_, key, std::nullopt); }
    bool exec(const char* sql) {
        return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    std::string error() const { return faultOf(db_); }

private:
    StoreConnection() = default;
    bool run(sqlite3_stmt* stmt, std::string_view key, std::optional<int> value);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* selectAll_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* raise_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
};

namespace {

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

constexpr const char* kJournals[] = {"-wal", "-shm"};

// What the store reads as a value: anything else in kv was written by another program.
#define SB_IS_INT32 "(typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647)"

// The first column of the first row of a query, or nullopt when it fails with `rc` set.
std::optional<std::string> firstText(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    std::optional<std::string> result;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            result = text ? text : "";
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return result;
}

}  // namespace

// --- StoreConnection ---------------------------------------------------------------

std::unique_ptr<StoreConnection> StoreConnection::open(const fs::path& name, std::string& fault,
                                                       bool& damaged) {
    std::unique_ptr<StoreConnection> c(new StoreConnection);
    damaged = false;
    auto failed = [&](int rc) {
        fault = c->db_ ? faultOf(c->db_) : sqlite3_errstr(rc);
        damaged = isDamage(rc);
        return nullptr;
    };
    int rc =
        sqlite3_open_v2(name.c_str(), &c->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_busy_timeout(c->db_, 2000);

    // A database with tables but none of ours belongs to some other program.
    const auto tables =
        firstText(c->db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", rc);
    if (!tables) return failed(rc);
    const auto ours = firstText(c->db_, "SELECT count(*) FROM sqlite_master WHERE name = 'kv'", rc);
    if (!ours) return failed(rc);
    if (*tables != "0" && *ours == "0") {
        fault = "not a store of this game: it has no table kv";
        damaged = true;
        return nullptr;
    }

    // WAL with synchronous=FULL: a commit is on disk when it returns, even across a
    // power cut. The table is made once; its layout is part of the save format.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL);";
    rc = sqlite3_exec(c->db_, setup, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc);

    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&c->selectAll_, "SELECT key, value FROM kv"},
        {&c->upsert_,
         "INSERT INTO kv(key, value) VALUES(?1, ?2) "
         "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        // Compared as integers: text sorts above every number and max() with NULL is
        // NULL, so a value another program left would otherwise block every raise.
        {&c->raise_,
         "INSERT INTO kv(key, value) VALUES(?1, ?2) "
         "ON CONFLICT(key) DO UPDATE SET value = CASE WHEN " SB_IS_INT32 " AND value > "
         "excluded.value THEN value ELSE excluded.value END"},
        {&c->delete_, "DELETE FROM kv WHERE key = ?1"},
    };
    for (const auto& s : statements) {
        rc = sqlite3_prepare_v2(c->db_, s.sql, -1, s.stmt, nullptr);
        if (rc != SQLITE_OK) {
            // Ours would prepare: a kv the statements cannot run on is some other layout.
            fault = std::string("not a store of this game: ") + sqlite3_errmsg(c->db_);
            damaged = true;
            return nullptr;
        }
    }
    return c;
}

StoreConnection::~StoreConnection() {
    for (sqlite3_stmt* stmt : {selectAll_, upsert_, raise_, delete_}) sqlite3_finalize(stmt);
    sqlite3_close_v2(db_);
}

std::optional<std::string> StoreConnection::quickCheck(std::string& fault, bool& damaged) {
    int rc = SQLITE_OK;
    auto result = firstText(db_, "PRAGMA quick_check", rc);
    if (!result) {
        fault = sqlite3_errmsg(db_);
        damaged = isDamage(rc);
    }
    return result;
}

std::optional<std::map<std::string, int, std::less<>>> StoreConnection::readAll(std::string& fault,
                                                                                bool& damaged) {
    std::map<std::string, int, std::less<>> values;
    int rc;
    while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(selectAll_, 0));
        const std::string key(text ? text : "",
                              static_cast<std::size_t>(sqlite3_column_bytes(selectAll_, 0)));
        const sqlite3_int64 value = sqlite3_column_int64(selectAll_, 1);
        if (sqlite3_column_type(selectAll_, 1) != SQLITE_INTEGER ||
            value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            continue;  // absent to the game; setAsideOddValues moves it out of the way
        values[key] = static_cast<int>(value);
    }
    sqlite3_reset(selectAll_);
    if (rc == SQLITE_DONE) return values;
    fault = sqlite3_errmsg(db_);
    damaged = isDamage(rc);
    return std::nullopt;
}

void StoreConnection::setAsideOddValues() {
    const char* odd = "SELECT key, quote(value) FROM kv WHERE NOT " SB_IS_INT32;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, odd, -1, &stmt, nullptr) != SQLITE_OK) return;
    std::vector<std::pair<std::string, std::string>> found;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto text = [&](int column) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            return std::string(t ? t : "",
                               static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
        };
        found.emplace_back(text(0), text(1));
    }
    sqlite3_finalize(stmt);
    if (found.empty()) return;
    const bool moved = exec("BEGIN IMMEDIATE") &&
                       exec(
                           "CREATE TABLE IF NOT EXISTS kv_aside(key TEXT, value, moved TEXT);"
                           "INSERT INTO kv_aside SELECT key, value, datetime('now') FROM kv "
                           "WHERE NOT " SB_IS_INT32
                           ";"
                           "DELETE FROM kv WHERE NOT " SB_IS_INT32 ";") &&
                       exec("COMMIT");
    if (!moved) exec("ROLLBACK");
    for (const auto& [key, value] : found)
        log("store: key \"" + key + "\" holds no 32-bit integer (" + value.substr(0, 40) + "); " +
            (moved ? "set aside in table kv_aside, and the next write of it replaces it"
                   : "ignored"));
}

bool StoreConnection::run(sqlite3_stmt* stmt, std::string_view key, std::optional<int> value) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) sqlite3_bind_int(stmt, 2, *value);
    const bool done = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return done;
}

// --- Store -------------------------------------------------------------------------

std::function<void()>& Store::afterCommit() {
    static std::function<void()> listener;
    return listener;
}

void Store::setAfterCommit(std::function<void()> listener) { afterCommit() = std::move(listener); }

Store::Store(const fs::path& dataDir)
    : dataDir_(dataDir), file_(dataDir.empty() ? fs::path() : dataDir / "store.db") {
    connect();
}

Store::~Store() {
    if (!pending_.empty()) save();
}

void Store::retryIfDue(Clock::time_point now) {
    if (pending_.empty() || now - lastFailure_ < kRetryEvery) return;
    save();
}

bool Store::connect() {
    if (dataDir_.empty()) {
        report("the platform offers no per-user data folder");
        return false;
    }
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    if (ec || !fs::is_directory(dataDir_)) {
        report("cannot use data folder " + dataDir_.string() + ": " +
               (ec ? ec.message() : std::string("not a folder")));
        return false;
    }

    // Written through, a link would put the saves wherever it points.
    if (fs::is_symlink(file_, ec)) {
        report(file_.string() + " is a symbolic link; the store does not write through it");
        return false;
    }
    StoreCheckCopy::sweep(dataDir_);

    std::string fault;
    std::optional<Values> disk;
    if (fs::exists(fs::symlink_status(file_))) {
        Values checked;
        switch (check(checked, fault)) {
            case Verdict::Damaged:
                if (!setAside(fault)) return false;
                break;
            case Verdict::Sound:
                disk = std::move(checked);
                break;
            case Verdict::Unchecked:
                break;  // not knowing is no reason to move it
        }
    }

    const bool fresh = !fs::exists(file_);
    bool damaged = false;
    auto db = StoreConnection::open(file_, fault, damaged);
    if (db && !disk && !(disk = db->readAll(fault, damaged))) db.reset();
    if (db) db->setAsideOddValues();
    if (db && db->readOnly()) {
        fault = "the file is read-only";
        db.reset();
    }
    if (!db && fresh) {
        // A store that could not be started holds nothing: leave no empty file behind.
        fs::remove(file_, ec);
        for (const char* suffix : kJournals) fs::remove(withSuffix(file_, suffix), ec);
    }
    if (disk) adopt(std::move(*disk));
    if (!db) {
        report(file_.string() + " cannot be written: " + fault);
        return false;
    }
    db_ = std::move(db);
    return true;
}

Store::Verdict Store::check(Values& values, std::string& fault) const {
    if (!fs::is_regular_file(file_)) {
        fault = "not a regular file";
        return Verdict::Damaged;
    }
    const StoreCheckCopy copy(file_);
    if (copy.file().empty()) {
        fault = copy.fault();
        return Verdict::Unchecked;
    }
    bool damaged = false;
    auto db = StoreConnection::open(copy.file(), fault, damaged);
    if (!db) return damaged ? Verdict::Damaged : Verdict::Unchecked;
    // Damage shows on the first read; quick_check reads every page of a small store.
    const auto verdict = db->quickCheck(fault, damaged);
    if (!verdict) return damaged ? Verdict::Damaged : Verdict::Unchecked;
    if (*verdict != "ok") {
        fault = "integrity check failed: " + *verdict;
        return Verdict::Damaged;
    }
    auto all = db->readAll(fault, damaged);
    if (!all) return damaged ? Verdict::Damaged : Verdict::Unchecked;
    values = std::move(*all);
    return Verdict::Sound;
}

bool Store::setAside(const std::string& fault) {
    // Suffixes appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a literal
    // put in front of a temporary string.
    const fs::path base = withSuffix(withSuffix(file_, ".corrupt-"), utcStamp());
    fs::path target = base;
    for (int n = 2; fs::exists(target) || fs::exists(withSuffix(target, "-wal")); ++n) {
        target = withSuffix(withSuffix(base, "-"), std::to_string(n));
    }
    std::error_code ec;
    fs::rename(file_, target, ec);
    if (ec) {
        report(file_.string() + " is unreadable or corrupt (" + fault +
               ") and cannot be set aside: " + ec.message());
        return false;
    }
    // The journal files belong to the damaged database: keep them beside it.
    for (const char* suffix : kJournals) {
        const fs::path from = withSuffix(file_, suffix);
        if (!fs::exists(from)) continue;
        fs::rename(from, withSuffix(target, suffix), ec);
        if (ec) {
            report("cannot move " + from.string() + " beside " + target.string() + ": " +
                   ec.message());
            return false;
        }
    }
    log("store: " + file_.string() + " is unreadable or corrupt (" + fault + "); moved to " +
        target.string() + " and started a new store");
    return true;
}

// What the disk holds, with this session's unsaved changes over it.
void Store::adopt(Values disk) {
    values_ = std::move(disk);
    const auto pending = std::exchange(pending_, {});
    for (const auto& [key, next] : pending) change(key, next);
}

void Store::change(std::string_view key, Change next) {
    const auto known = values_.find(key);
    const auto waiting = pending_.find(key);
    if (next.kind == Change::Remove) {
        if (known != values_.end()) values_.erase(known);
    } else if (next.kind == Change::Raise && known != values_.end()) {
        known->second = std::max(known->second, next.value);
    } else {
        values_.insert_or_assign(std::string(key), next.value);
    }
    // A raise on top of a waiting set or delete settles the value: it becomes a set.
    if (next.kind == Change::Raise && waiting != pending_.end() &&
        waiting->second.kind != Change::Raise)
        next.kind = Change::Set;
    if (next.kind != Change::Remove) next.value = values_.find(key)->second;
    pending_.insert_or_assign(std::string(key), next);
}

void Store::save() {
    if (!db_ && !connect()) return;
    bool written = db_->exec("BEGIN IMMEDIATE");
    for (auto it = pending_.begin(); written && it != pending_.end(); ++it) {
        const auto& [key, next] = *it;
        switch (next.kind) {
            case Change::Set:
                written = db_->set(key, next.value);
                break;
            case Change::Raise:
                written = db_->raise(key, next.value);
                break;
            case Change::Remove:
                written = db_->remove(key);
                break;
        }
    }
    if (written) written = db_->exec("COMMIT");
    if (!written) {
        const std::string fault = db_->error();
        db_->exec("ROLLBACK");
        report(file_.string() + " cannot be written: " + fault);
        return;
    }
    pending_.clear();
    if (afterCommit()) afterCommit()();
    if (failing_) log("store: " + file_.string() + " is written again; nothing is lost");
    failing_ = false;
}

void Store::report(const std::string& fault) {
    lastFailure_ = Clock::now();
    if (failing_) return;
    failing_ = true;
    log("store: " + fault + "; progress is kept for this session and saved when the store " +
        "can be written");
}

std::optional<int> Store::find(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

int Store::getInt(std::string_view key, int defaultValue) const {
    return find(key).value_or(defaultValue);
}

void Store::setInt(std::string_view key, int value) {
    change(key, {Change::Set, value});
    save();
}

void Store::raiseInt(std::string_view key, int value) {
    change(key, {Change::Raise, value});
    save();
}

void Store::remove(std::string_view key) {
    change(key, {Change::Remove});
    save();
}

fs::path defaultDataDir() {
    char* path = SDL_GetPrefPath("Swordbow", "Swordbow");
    if (!path) return {};
    fs::path result(path);
    SDL_free(path);
    return result;
}

}  // namespace engine
