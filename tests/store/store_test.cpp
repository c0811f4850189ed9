#include "engine/store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::Store;
using testing::HasSubstr;

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes, std::streamoff at = 0) {
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) out.open(file, std::ios::binary | std::ios::out);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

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
        Store store(dir_);
        EXPECT_EQ(store.file(), dir_ / "store.db");
        for (const auto& [key, value] : values) store.setInt(key, value);
        store.setInt("LevelPassed", 13);  // a second write replaces the first
        store.setInt("gone", 1);
        store.remove("gone");
        store.remove("never there");
    }
    Store store(dir_);
    EXPECT_EQ(store.getInt("LevelPassed", 0), 13);
    for (const auto& [key, value] : values) {
        if (key != "LevelPassed") {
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

TEST_F(StoreTest, WriteSurvivesSigkillRightAfterIt) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Store store(dir_);
        store.setInt("LevelPassed", 21);
        raise(SIGKILL);  // no destructor, no checkpoint, no flush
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
    void (*damage)(const fs::path& file);
};

void garbageBytes(const fs::path& file) {
    std::string bytes(8192, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + 7);
    writeBytes(file, bytes);
}

void shortText(const fs::path& file) { writeBytes(file, "this is not a database\n"); }

void damagedPages(const fs::path& file) {
    {
        Store store(file.parent_path());
        for (int i = 0; i < 500; ++i) store.setInt("key" + std::to_string(i), i);
    }
    // Keep the header and schema page, wreck the table pages after it.
    writeBytes(file, std::string(3 * 4096, '\xa5'), 4096);
}

void otherLayout(const fs::path& file) {
    // A sound SQLite database, but not ours: its kv table has other columns.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE kv(name TEXT, data BLOB)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(StoreTest, DamagedFileIsSetAsideLoggedAndReplaced) {
    const DamageCase cases[] = {
        {"garbage bytes", garbageBytes},
        {"short text", shortText},
        {"damaged pages", damagedPages},
        {"another program's database", otherLayout},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        log_.take();
        const fs::path file = dir_ / "store.db";
        c.damage(file);
        const std::string original = readBytes(file);

        Store store(dir_);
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

TEST_F(StoreTest, JournalFilesMoveWithTheDamagedFile) {
    garbageBytes(dir_ / "store.db");
    writeBytes(dir_ / "store.db-wal", "old journal");
    { Store store(dir_); }
    const auto aside = setAsideFiles(dir_);
    ASSERT_EQ(aside.size(), 1u);
    fs::path wal = aside[0];
    wal += "-wal";
    EXPECT_EQ(readBytes(wal), "old journal");
}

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

TEST_F(StoreTest, UnusableDataFolderGivesAClearError) {
    const fs::path notAFolder = dir_ / "file";
    writeBytes(notAFolder, "x");
    for (const fs::path& bad : {notAFolder, notAFolder / "sub"}) {
        try {
            Store store(bad);
            ADD_FAILURE() << "opened a store in " << bad;
        } catch (const engine::StoreError& e) {
            EXPECT_THAT(e.what(), HasSubstr("data folder"));
            EXPECT_THAT(e.what(), HasSubstr(bad.string()));
        }
    }
}

}  // namespace
