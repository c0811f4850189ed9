#include "engine/store.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "support/scoped_mount.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::Store;
using testing::HasSubstr;

// A missing file reads as an empty string, since a stream that failed to open gives an iterator
// already at its end.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening for both reading and writing keeps what an existing file holds, so bytes can be patched
// in at `at`. That mode fails on a missing file, and the second open then creates it; opening for
// output alone would empty an existing one.
void writeBytes(const fs::path& file, const std::string& bytes, std::streamoff at = 0) {
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) out.open(file, std::ios::binary | std::ios::out);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Counts a set-aside store once, whatever journal files went with it. Directory order is
// unspecified, so the result is sorted.
std::vector<fs::path> setAsideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with("store.db.corrupt-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            found.push_back(e.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// A fresh data folder per test, and the log lines written meanwhile.
class StoreTest : public testing::Test {
protected:
    support::TempDir scratch_{"store"};
    // Declared after scratch_ because it is initialised from it; members are built in declaration
    // order.
    const fs::path dir_ = scratch_.path();
    support::LogCapture log_;
};

TEST_F(StoreTest, ValuesRoundTripAcrossInstances) {
    // Keys that would break a statement pasted together from text.
    const std::vector<std::pair<std::string, int>> values = {
        {"LevelPassed", 12},
        {"min", INT_MIN},
        {"max", INT_MAX},
        {"it's \"quoted\"; DROP TABLE kv; --", -7},
        {"", 3},
        {"ünïcödé", 42},
    };
    {
        // The enclosing scope closes this instance, so the checks further down read what reached
        // the file and not what this object holds.
        Store store(dir_);
        EXPECT_EQ(store.file(), dir_ / "store.db");
        for (const auto& [key, value] : values) store.setInt(key, value);
        store.setInt("LevelPassed", 13);  // a second write replaces the first
        store.setInt("gone", 1);
        store.remove("gone");
        // Removing an absent key is legal and silent: the empty log at the end covers this call
        // too.
        store.remove("never there");
    }
    Store store(dir_);
    EXPECT_EQ(store.getInt("LevelPassed", 0), 13);
    for (const auto& [key, value] : values) {
        // The table still says 12 for this key, but 13 was written over it and is checked above.
        if (key != "LevelPassed") {
            // find gives an optional, so a lost key fails here instead of passing as some default
            // value.
            EXPECT_EQ(store.find(key), value) << key;
        }
    }
    EXPECT_EQ(store.find("gone"), std::nullopt);
    EXPECT_EQ(store.getInt("absent", -5), -5);
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(StoreTest, MissingFolderIsCreatedAndStartsEmpty) {
    const fs::path nested = dir_ / "a" / "b";
    Store store(nested);
    EXPECT_EQ(store.getInt("LevelPassed", 0), 0);
    store.setInt("LevelPassed", 1);
    EXPECT_TRUE(fs::exists(nested / "store.db"));
}

// A forked child does the writing and is killed, as a crash would have it; the parent then opens
// the same folder. Exit status is checked first, so a child that ended any other way cannot pass
// for a killed one.
TEST_F(StoreTest, WriteSurvivesSigkillRightAfterIt) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Store store(dir_);
        store.setInt("LevelPassed", 21);
        raise(SIGKILL);  // no destructor, no checkpoint, no flush
        // Keeps the child from running on into the parent's checks, should raise return.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    Store store(dir_);
    EXPECT_EQ(store.getInt("LevelPassed", 0), 21);
    EXPECT_TRUE(log_.lines().empty());
}

// Each way a store file can be unusable: it is moved aside whole, logged, and a new
// store works in its place.
struct DamageCase {
    const char* name;
    // Called with the path of store.db in an empty folder; it has to create the file there.
    void (*damage)(const fs::path& file);
};

// The values run 7, 138, 13 (2 * 131 + 7 = 269, less 256) and so on, so the file does not begin
// with the text SQLite expects in a header, though it is two 4096-byte pages long.
void garbageBytes(const fs::path& file) {
    std::string bytes(8192, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + 7);
    writeBytes(file, bytes);
}

// At 23 bytes this is shorter than SQLite's 100-byte header.
void shortText(const fs::path& file) { writeBytes(file, "this is not a database\n"); }

void damagedPages(const fs::path& file) {
    {
        // Closed before the damage is done; an open store could still write its pages over it.
        Store store(file.parent_path());
        for (int i = 0; i < 500; ++i) store.setInt("key" + std::to_string(i), i);
    }
    // Keep the header and schema page, wreck the table pages after it.
    writeBytes(file, std::string(3 * 4096, '\xa5'), 4096);
}

// A sound SQLite database, but not ours: made by `sql`.
void foreignDatabase(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

void otherColumns(const fs::path& file) {
    foreignDatabase(file, "CREATE TABLE kv(name TEXT, data BLOB)");
}
// Our columns, but no key to update on: the upsert cannot be prepared on it.
void noKey(const fs::path& file) {
    foreignDatabase(file,
                    "CREATE TABLE kv(key TEXT, value INTEGER); INSERT INTO kv VALUES('key1', 1)");
}
// The view has the right name and columns, so selecting from it works, but SQLite refuses to write
// to a plain view.
void viewNamedKv(const fs::path& file) {
    foreignDatabase(file, "CREATE TABLE t(a); CREATE VIEW kv AS SELECT 'key1' AS key, 1 AS value");
}

TEST_F(StoreTest, DamagedFileIsSetAsideLoggedAndReplaced) {
    const DamageCase cases[] = {
        {"garbage bytes", garbageBytes}, {"short text", shortText},
        {"damaged pages", damagedPages}, {"kv with other columns", otherColumns},
        {"kv without a key", noKey},     {"kv is a view", viewNamedKv},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the folder and the log are emptied for each; otherwise
        // the counts of one below would include earlier cases.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        log_.take();
        const fs::path file = dir_ / "store.db";
        c.damage(file);
        // Read before the Store opens, since opening moves the file away.
        const std::string original = readBytes(file);

        Store store(dir_);
        // Several of the damaged files do hold a key1, so nullopt shows that the replacement
        // starts empty.
        EXPECT_EQ(store.find("key1"), std::nullopt);
        store.setInt("LevelPassed", 5);
        EXPECT_EQ(store.getInt("LevelPassed", 0), 5);

        const auto aside = setAsideFiles(dir_);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readBytes(aside[0]), original) << "the damaged file is kept as it was";
        const auto logged = log_.lines();
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_THAT(logged[0], HasSubstr(file.string()));
        EXPECT_THAT(logged[0], HasSubstr(aside[0].string()));
        EXPECT_THAT(logged[0], HasSubstr("corrupt"));
    }
}

// The cast to unsigned char stops a byte of 0x80 or more from being sign-extended over the higher
// bits. Bytes 00 00 10 00 give 4096. The caller must leave four bytes from `at` on.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The state a kill leaves in the middle of a checkpoint: the newest pages of the lower
// half of the database copied from the -wal into the main file, the -wal untouched.
void halfCheckpoint(const fs::path& dir) {
    const std::string wal = readBytes(dir / "store.db-wal");
    // A -wal opens with a 32-byte header, so more than that means frames follow. A missing file
    // reads as empty and stops here as well.
    ASSERT_GT(wal.size(), 32u) << "nothing in the -wal";
    const std::size_t pageSize = bigEndian(wal, 8);
    std::map<std::uint32_t, std::size_t> newest;  // page number -> offset of its last frame
    // A frame is a 24-byte header, starting with the page number, and then the page. With
    // 4096-byte pages frames start at 32, 4152 and 8272; a cut-off last frame is passed over.
    // Later frames replace earlier ones in the map, leaving the newest copy of a page.
    for (std::size_t at = 32; at + 24 + pageSize <= wal.size(); at += 24 + pageSize)
        newest[bigEndian(wal, at)] = at + 24;
    ASSERT_GE(newest.size(), 4u);
    std::size_t copied = 0;
    for (const auto& [page, at] : newest) {
        // The map runs in page order, so the lowest pages go first. Of five pages, two are copied
        // and three stay stale, which is the mix that makes the main file unsound.
        if (copied++ == newest.size() / 2) break;
        // Pages count from 1, so page 3 goes to offset 8192.
        writeBytes(dir / "store.db", wal.substr(at, pageSize),
                   static_cast<std::streamoff>((page - 1) * pageSize));
    }
}

// How SQLite's check judges the main file alone, as a reader ignoring the -wal sees it.
std::string checkIgnoringWal(const fs::path& file) {
    sqlite3* db = nullptr;
    // With immutable=1 SQLite takes the file as unchanging and does not consult the -wal; a normal
    // open would see the sound, complete database. The parameter is read because of
    // SQLITE_OPEN_URI.
    const std::string uri = "file:" + file.string() + "?immutable=1";
    sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    // Stays when the check cannot even run, and differs from "ok", so the caller counts that as
    // unsound too.
    std::string verdict = "unreadable";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // Finalizing frees the column text, which has been copied into verdict by now, and it must
    // come before the close.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return verdict;
}

TEST_F(StoreTest, KillDuringACheckpointKeepsTheProgress) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Store store(dir_);
        for (int i = 0; i < 400; ++i) store.setInt("key" + std::to_string(i), i);
        store.setInt("LevelPassed", 33);
        raise(SIGKILL);  // the -wal keeps every page written
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The -shm is an index over the -wal that SQLite can rebuild, so the next open has to work
    // from the -wal itself.
    fs::remove(dir_ / "store.db-shm");
    halfCheckpoint(dir_);
    // Without this the test could pass on a main file that needed no -wal, proving nothing about a
    // store that is judged by the main file alone.
    ASSERT_NE(checkIgnoringWal(dir_ / "store.db"), "ok") << "the main file alone must be unsound";

    Store store(dir_);
    EXPECT_EQ(store.getInt("LevelPassed", 0), 33);
    EXPECT_EQ(store.getInt("key399", 0), 399);
    EXPECT_TRUE(setAsideFiles(dir_).empty());
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(StoreTest, JournalFilesMoveWithTheDamagedFile) {
    garbageBytes(dir_ / "store.db");
    writeBytes(dir_ / "store.db-wal", "old journal");
    { Store store(dir_); }
    const auto aside = setAsideFiles(dir_);
    ASSERT_EQ(aside.size(), 1u);
    fs::path wal = aside[0];
    // += appends to the file name; / would make a path inside it.
    wal += "-wal";
    EXPECT_EQ(readBytes(wal), "old journal");
}

// The two stores are set aside back to back, so a name taken from the clock alone could repeat and
// one file would replace the other.
TEST_F(StoreTest, SecondDamageInTheSameSecondKeepsBothFiles) {
    garbageBytes(dir_ / "store.db");
    { Store store(dir_); }
    shortText(dir_ / "store.db");
    { Store store(dir_); }
    EXPECT_EQ(setAsideFiles(dir_).size(), 2u);
}

TEST_F(StoreTest, UnreadableStoreFileIsSetAside) {
    // Running as root, permissions do not make a file unreadable; a folder in its place
    // cannot be opened as a database either.
    fs::create_directories(dir_ / "store.db" / "inside");
    Store store(dir_);
    store.setInt("LevelPassed", 2);
    EXPECT_EQ(store.getInt("LevelPassed", 0), 2);
    const auto aside = setAsideFiles(dir_);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(fs::exists(aside[0] / "inside"));
    EXPECT_EQ(log_.lines().size(), 1u);
}

TEST_F(StoreTest, UnusableDataFolderKeepsValuesInMemory) {
    const fs::path notAFolder = dir_ / "file";
    writeBytes(notAFolder, "x");
    // A plain file, a path beneath a file and an empty path: none can become a folder, so values
    // live in memory and saved() stays false.
    for (const fs::path& bad : {notAFolder, notAFolder / "sub", fs::path()}) {
        SCOPED_TRACE(bad.string());
        log_.take();
        Store store(bad);
        store.setInt("LevelPassed", 3);
        store.raiseInt("LevelPassed", 4);
        EXPECT_EQ(store.getInt("LevelPassed", 0), 4);
        EXPECT_FALSE(store.saved());
        const auto logged = log_.lines();
        ASSERT_EQ(logged.size(), 1u) << "logged once, however many writes fail";
        EXPECT_THAT(logged[0],
                    HasSubstr(bad.empty() ? "data folder" : "data folder " + bad.string()));
    }
}

// Fills a file system to its last byte.
void fill(const fs::path& file) {
    // Whole blocks go in until one fails, then single bytes take what is left. Flushing after each
    // write brings the error out at once instead of leaving bytes in the stream's buffer.
    std::ofstream out(file, std::ios::binary);
    const std::string block(4096, 'f');
    while (out.write(block.data(), block.size())) out.flush();
    // A failed stream refuses further writes until its state is cleared.
    out.clear();
    while (out.put('f') && out.flush()) {
    }
}

TEST_F(StoreTest, FullDiskNeverStopsTheGameAndTheNextWriteSavesAll) {
    const fs::path disk = dir_ / "disk";
    // Declared before the stores, so they are destroyed first and the unmount comes last.
    auto mount = support::ScopedMount::tmpfs(disk, 64 * 1024);
    if (!mount.unavailable().empty()) GTEST_SKIP() << mount.unavailable();
    fill(disk / "filler");

    Store store(disk);
    EXPECT_FALSE(fs::exists(disk / "store.db")) << "no empty store left behind";
    store.raiseInt("LevelPassed", 4);
    store.setInt("Skin", 2);
    store.raiseInt("LevelPassed", 5);
    EXPECT_EQ(store.getInt("LevelPassed", 0), 5);
    EXPECT_FALSE(store.saved());
    auto logged = log_.take();
    // Three writes could not be saved, yet one line is logged for the whole outage.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_THAT(logged[0], HasSubstr((disk / "store.db").string()));
    EXPECT_THAT(logged[0], HasSubstr("full"));

    fs::remove(disk / "filler");
    // The write names LevelPassed alone, but Skin, held in memory since the disk was full, must
    // reach the file with it.
    store.raiseInt("LevelPassed", 6);
    EXPECT_TRUE(store.saved());
    EXPECT_EQ(log_.take().size(), 1u) << "the recovery is logged";
    Store again(disk);
    EXPECT_EQ(again.getInt("LevelPassed", 0), 6);
    EXPECT_EQ(again.getInt("Skin", 0), 2);
}

TEST_F(StoreTest, ReadOnlyStoreFileShowsItsValuesAndSavesWhenWritable) {
    {
        // Closed before the mount, so the file is complete when it turns read-only.
        Store store(dir_);
        store.setInt("LevelPassed", 30);
        store.setInt("Skin", 1);
    }
    auto mount = support::ScopedMount::readOnly(dir_ / "store.db");
    if (!mount.unavailable().empty()) GTEST_SKIP() << mount.unavailable();

    Store store(dir_);
    EXPECT_EQ(store.getInt("LevelPassed", 0), 30);
    store.raiseInt("LevelPassed", 31);
    // Raising to the value already held changes nothing and adds no log line.
    store.raiseInt("LevelPassed", 31);
    EXPECT_EQ(store.getInt("LevelPassed", 0), 31);
    auto logged = log_.take();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_THAT(logged[0], HasSubstr("read-only"));

    mount.end();
    // The same Store object lives through the unmount, so it has to find out by itself that the
    // file can be written, and save the pending 31 along with this value.
    store.setInt("Skin", 3);
    EXPECT_TRUE(store.saved());
    Store again(dir_);
    EXPECT_EQ(again.getInt("LevelPassed", 0), 31);
    EXPECT_EQ(again.getInt("Skin", 0), 3);
    // Being read-only is not damage: the file stays in place.
    EXPECT_TRUE(setAsideFiles(dir_).empty());
}

TEST_F(StoreTest, ProgressMadeWhileTheStoreWasOutOfReachNeverLowersIt) {
    { Store(dir_).setInt("LevelPassed", 50); }
    // A read-only, empty file system over the folder hides the store and refuses a new one.
    auto mount = support::ScopedMount::tmpfs(dir_, 64 * 1024, /*readOnly=*/true);
    if (!mount.unavailable().empty()) GTEST_SKIP() << mount.unavailable();

    Store store(dir_);
    // The covering file system is empty, so the stored 50 is out of sight and counting starts from
    // 0.
    EXPECT_EQ(store.getInt("LevelPassed", 0), 0);
    store.raiseInt("LevelPassed", 3);
    EXPECT_EQ(store.getInt("LevelPassed", 0), 3);

    mount.end();
    store.raiseInt("LevelPassed", 4);
    EXPECT_TRUE(store.saved());
    // Memory held 3, the call asks for 4 and the file turns out to hold 50: the highest wins, both
    // in this instance and on disk.
    EXPECT_EQ(store.getInt("LevelPassed", 0), 50);
    EXPECT_EQ(Store(dir_).getInt("LevelPassed", 0), 50);
}

// Values only another program writes. Read as absent, each is moved aside once, with a
// line, and the game's next write of the key stores a value it reads: before, a raise
// compared in SQL kept text (it sorts above numbers) or NULL, and every later win was
// acknowledged and lost.
TEST_F(StoreTest, AValueThatIsNoThirtyTwoBitIntegerIsSetAsideOnceAndReplacedByTheNextRaise) {
    const struct {
        const char* what;
        const char* value;  // SQL
    } cases[] = {
        {"text", "'many'"}, {"64-bit", "1099511627776"}, {"NULL", "NULL"},
        {"real", "2.5"},    {"blob", "x'01ff'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        log_.take();
        // Another program's layout, with no NOT NULL on the value.
        foreignDatabase(dir_ / "store.db",
                        (std::string("CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER);"
                                     "INSERT INTO kv VALUES('LevelPassed', ") +
                         c.value + "), ('Skin', 2);")
                            .c_str());
        {
            Store store(dir_);
            EXPECT_EQ(store.find("LevelPassed"), std::nullopt);
            EXPECT_EQ(store.getInt("Skin", 0), 2);
            const auto logged = log_.take();
            ASSERT_EQ(logged.size(), 1u);
            EXPECT_THAT(logged[0], HasSubstr("\"LevelPassed\" holds no 32-bit integer"));
            EXPECT_THAT(logged[0], HasSubstr("set aside"));
            store.raiseInt("LevelPassed", 3);
            EXPECT_TRUE(store.saved());
        }
        Store again(dir_);
        EXPECT_EQ(again.getInt("LevelPassed", 0), 3) << "the raise reached the disk";
        EXPECT_TRUE(log_.take().empty()) << "set aside once, not at every start";
        again.raiseInt("LevelPassed", 2);
        EXPECT_EQ(Store(dir_).getInt("LevelPassed", 0), 3) << "a raise never lowers";
    }
}

// The check reads a copy made in the data folder: with no usable temporary folder (a
// phone may have none) a damaged store is still found and set aside, and the check leaves
// nothing in the temporary folder either.
TEST_F(StoreTest, TheOpenTimeCheckNeedsNoTemporaryFolder) {
    const char* saved = std::getenv("TMPDIR");
    const std::string before = saved ? saved : "";
    const support::TempDir tmp("tmpdir");
    for (const fs::path& tmpdir : {dir_ / "no-such-folder", tmp.path()}) {
        SCOPED_TRACE(tmpdir.string());
        fs::remove(dir_ / "store.db");
        for (const fs::path& aside : setAsideFiles(dir_)) fs::remove(aside);
        { Store(dir_).setInt("LevelPassed", 7); }
        writeBytes(dir_ / "store.db", std::string(200, 'x'), 0);  // the header is gone
        ::setenv("TMPDIR", tmpdir.c_str(), 1);
        Store store(dir_);
        EXPECT_EQ(setAsideFiles(dir_).size(), 1u) << "the damage was found";
        store.setInt("LevelPassed", 8);
        EXPECT_TRUE(store.saved());
        if (fs::exists(tmpdir)) {
            EXPECT_TRUE(fs::is_empty(tmpdir)) << "nothing left there";
        }
    }
    if (saved)
        ::setenv("TMPDIR", before.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

// A kill in the middle of the check leaves its copy in the data folder; the next session
// sweeps it, and leaves alone the copy of a session still checking (its lock is held).
TEST_F(StoreTest, ACheckCopyLeftByAKillIsSweptAtTheNextOpen) {
    { Store(dir_).setInt("LevelPassed", 9); }
    const fs::path left = dir_ / "store.db.check-Ab12Cd", live = dir_ / "store.db.check-Ef34Gh";
    for (const fs::path& folder : {left, live}) {
        fs::create_directories(folder);
        fs::copy_file(dir_ / "store.db", folder / "store.db");
        std::ofstream(folder / "lock");
    }
    const int held = ::open((live / "lock").c_str(), O_RDWR);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    Store store(dir_);
    EXPECT_EQ(store.getInt("LevelPassed", 0), 9);
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(live / "store.db"));
    ::close(held);
    for (const auto& e : fs::directory_iterator(dir_))
        EXPECT_FALSE(e.path().filename().string().starts_with("store.db.check-") &&
                     e.path() != live)
            << "the store's own check left " << e.path();
}

// A win that met a moment of full disk is saved once the space comes back: every few
// seconds without another write, and at quit at the latest.
TEST_F(StoreTest, AFailedWriteIsTriedAgainOnATimerAndAtQuit) {
    const fs::path disk = dir_ / "disk";
    auto mount = support::ScopedMount::tmpfs(disk, 64 * 1024);
    if (!mount.unavailable().empty()) GTEST_SKIP() << mount.unavailable();
    for (const bool byTimer : {true, false}) {
        SCOPED_TRACE(byTimer ? "timer" : "quit");
        fs::remove(disk / "store.db");
        fill(disk / "filler");
        {
            Store store(disk);
            store.raiseInt("LevelPassed", byTimer ? 11 : 12);
            EXPECT_FALSE(store.saved());
            fs::remove(disk / "filler");
            const auto now = Store::Clock::now();
            store.retryIfDue(now);
            EXPECT_FALSE(store.saved()) << "not before the interval";
            if (byTimer) {
                store.retryIfDue(now + Store::kRetryEvery);
                EXPECT_TRUE(store.saved());
            }
        }
        EXPECT_EQ(Store(disk).getInt("LevelPassed", 0), byTimer ? 11 : 12);
    }
}

TEST_F(StoreTest, AStoreFileThatIsASymbolicLinkIsNotWrittenThrough) {
    const support::TempDir elsewhere("elsewhere");
    const fs::path target = elsewhere.path() / "victim.txt";
    std::ofstream(target) << "keep me";
    fs::create_symlink(target, dir_ / "store.db");
    Store store(dir_);
    store.setInt("LevelPassed", 4);
    EXPECT_EQ(store.getInt("LevelPassed", 0), 4);
    EXPECT_EQ(readBytes(target), "keep me");
    const auto logged = log_.lines();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_THAT(logged[0], HasSubstr("symbolic link"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "store.db")) << "nothing moved or replaced";
}

}  // namespace

// The browser copies the store to lasting storage from this listener: it must hear of
// every write that reached the file, and of none that did not.
TEST_F(StoreTest, AfterCommitHearsOfEachWriteThatReachedTheFileOnly) {
    int commits = 0;
    Store::setAfterCommit([&] { ++commits; });
    {
        Store store(dir_);
        store.setInt("LevelPassed", 3);
        store.raiseInt("LevelPassed", 2);  // nothing higher to write, but still a commit
        store.remove("Skin");
        EXPECT_EQ(commits, 3);
    }
    const fs::path notAFolder = dir_ / "file";
    writeBytes(notAFolder, "x");
    {
        Store unusable(notAFolder);
        unusable.setInt("LevelPassed", 4);
    }
    Store::setAfterCommit(nullptr);
    EXPECT_EQ(commits, 3) << "a write kept only in memory is not reported";
}
