// The content layer: one path rule, the same bytes from a folder and from its .zip, and
// nothing read from outside the root whatever a path says.

#include <gmock/gmock.h>

#include <fstream>
#include <functional>

#include "engine/content/content_files.h"
#include "engine/content/content_path.h"
#include "engine/content/files_read.h"
#include "engine/load_error.h"
#include "support/content_zip.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::ContentFiles;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(ContentPath, TheRuleRefusesWhatCouldLeaveTheRootOrMeanTwoFiles) {
    const struct {
        const char* path;
        const char* fault;  // empty: a content path
    } cases[] = {
        {"build.json", ""},
        {"levels/level01.tmj", ""},
        {"art/.hidden/x.png", ""},
        {"", "is empty"},
        {"/etc/passwd", "is absolute"},
        {"../etc/passwd", "has a \"..\" part"},
        {"art/../../x", "has a \"..\" part"},
        {"./build.json", "has a \".\" part"},
        {"art//x.png", "has an empty part"},
        {"art/", "has an empty part"},
        {"art\\x.png", "uses '\\'"},
    };
    for (const auto& c : cases) {
        const std::string fault = engine::contentPathFault(c.path);
        // A row without a fault must give an empty string. The other rows need only contain the
        // phrase, so the text around it may change.
        if (*c.fault == '\0')
            EXPECT_EQ(fault, "") << c.path;
        else
            EXPECT_THAT(fault, HasSubstr(c.fault)) << c.path;
    }
}

// References are read from the folder: "a/b" with "../../c" climbs two levels to the root and
// gives "c", while "levels" with "../../../../etc/passwd" climbs past the root and gives nothing.
// Absolute, backslashed and empty references give nothing either.
TEST(ContentPath, ReferencesResolveFromTheirFileFolderAndNeverAbove) {
    const struct {
        const char* folder;
        const char* reference;
        std::optional<std::string> resolved;
    } cases[] = {
        {"levels", "../art/tiles.png", "art/tiles.png"},
        {"levels", "tiles.tsj", "levels/tiles.tsj"},
        {"", "art/./tiles.png", "art/tiles.png"},
        {"a/b", "../../c", "c"},
        {"levels", "../../../../etc/passwd", std::nullopt},
        {"", "../x", std::nullopt},
        {"levels", "/etc/passwd", std::nullopt},
        {"levels", "..\\x", std::nullopt},
        {"levels", "..", std::nullopt},  // the root itself is no file
        {"levels", "", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::resolveContentReference(c.folder, c.reference), c.resolved)
            << c.folder << " + " << c.reference;
    // The folder comes without a closing slash, and empty for a file at the root, which is the
    // form the first argument has in the table above.
    EXPECT_EQ(engine::contentFolderOf("levels/level01.tmj"), "levels");
    EXPECT_EQ(engine::contentFolderOf("build.json"), "");
}

// A small content folder, a secret beside it (outside the root) and the folder packed.
class ContentRoots : public ::testing::Test {
protected:
    ContentRoots() {
        write("content/build.json", R"({"scenes": []})");
        write("content/art/sheet.bin", binary);
        write("secret.txt", "TOP SECRET LINE");
        // The link points to a file inside the root. It has to exist before the packing, since
        // linked.bin is read from the archive as well.
        fs::create_symlink(dir_.path() / "content" / "art" / "sheet.bin",
                           dir_.path() / "content" / "linked.bin");
        // Packed last, so the archive holds all that was written above; edits a test makes to the
        // folder later do not reach it.
        support::packContent(folder(), zip());
    }
    void write(const std::string& file, const std::string& bytes) {
        const fs::path path = dir_.path() / file;
        fs::create_directories(path.parent_path());
        // An existing file is replaced, which the reuse test needs to edit a file and restore it.
        // The stream is a temporary, so it is flushed and closed before this returns.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    fs::path folder() const { return dir_.path() / "content"; }
    fs::path zip() const { return dir_.path() / "content.zip"; }

    // The length is given because the zero byte after "PNG" would otherwise end the string. 13
    // counts the 12 characters written plus the literal's closing zero.
    const std::string binary{"PNG\0\x01\xff bytes", 13};
    support::TempDir dir_{"content"};
};

TEST_F(ContentRoots, AFolderAndItsZipReadTheSameFiles) {
    for (const fs::path& root : {folder(), zip()}) {
        SCOPED_TRACE(root.string());
        const ContentFiles files(root);
        EXPECT_EQ(files.read("art/sheet.bin"), binary);
        EXPECT_EQ(files.read("linked.bin"), binary);
        EXPECT_EQ(files.read("build.json"), R"({"scenes": []})");
        EXPECT_TRUE(files.isFile("build.json"));
        EXPECT_FALSE(files.isFile("art"));
        EXPECT_FALSE(files.isFile("art/missing.png"));
        EXPECT_EQ(files.readIfPresent("art/missing.json"), std::nullopt);
        EXPECT_EQ(files.readIfPresent("build.json"), files.read("build.json"));
        EXPECT_EQ(files.label("art/sheet.bin"), (root / "art/sheet.bin").string());
        try {
            files.read("art/missing.png");
            ADD_FAILURE() << "a missing file was read";
        } catch (const engine::LoadError& e) {
            EXPECT_THAT(e.what(),
                        HasSubstr(files.label("art/missing.png") + ": cannot read the file: "));
        }
    }
}

TEST_F(ContentRoots, PathsOutsideTheRootAreRefusedWithoutOpeningThem) {
    const ContentFiles files(folder());
    // Each of these leads to the secret that exists on disk, so a refusal cannot come from a file
    // that is merely missing.
    const std::vector<std::string> outside = {
        "../secret.txt", (dir_.path() / "secret.txt").string(), "art/../../secret.txt"};
    // readIfPresent has to throw here too: an empty result would pass a forbidden path off as a
    // missing file.
    const std::vector<std::function<void(const std::string&)>> reads = {
        [&](const std::string& p) { files.read(p); },
        [&](const std::string& p) { files.readIfPresent(p); }};
    for (const std::string& path : outside) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(files.isFile(path));
        for (const auto& read : reads) {
            try {
                read(path);
                ADD_FAILURE() << "read outside the root";
            } catch (const engine::LoadError& e) {
                EXPECT_THAT(e.what(), HasSubstr("is not a path inside the content folder"));
                EXPECT_THAT(e.what(), Not(HasSubstr("SECRET")));
            }
        }
    }
}

TEST_F(ContentRoots, OneRootServesSeveralWorldsAndOutlivesEachOfThem) {
    // Held by pointer so that it can be destroyed while the others are open. The second root is
    // the same folder, so closing the first must not take it away.
    auto first = std::make_unique<ContentFiles>(folder());
    const ContentFiles second(folder());
    const ContentFiles packed(zip());
    first.reset();
    EXPECT_EQ(second.read("art/sheet.bin"), binary);
    EXPECT_EQ(packed.read("art/sheet.bin"), binary);
}

TEST_F(ContentRoots, ARootThatCannotBeMountedIsAClearFault) {
    // The name alone makes no archive: plain text under a .zip name has to fail just as a path
    // that does not exist.
    write("not-a-zip.zip", "plain text");
    for (const fs::path& root : {dir_.path() / "nowhere", dir_.path() / "not-a-zip.zip"}) {
        try {
            const ContentFiles files(root);
            ADD_FAILURE() << root << " mounted";
        } catch (const engine::LoadError& e) {
            EXPECT_THAT(e.what(), HasSubstr(root.string() + ": cannot open the content folder"));
        }
    }
    // Without a root there are no files: isFile answers false and read throws.
    const ContentFiles none;
    EXPECT_FALSE(none.isFile("build.json"));
    EXPECT_THROW(none.read("build.json"), engine::LoadError);
}

// What a load read may be reused while its files hold the same bytes: a folder's files
// are compared, an archive's stay as mounted.
TEST_F(ContentRoots, FilesReadAreUnchangedUntilAFolderFileHoldsOtherBytes) {
    const ContentFiles files(folder());
    EXPECT_FALSE(files.isArchive());
    engine::FilesRead read;
    // Hands back the bytes and also records the file, so that unchanged later covers both files
    // read here.
    EXPECT_EQ(read.read(files, "art/sheet.bin"), binary);
    read.read(files, "build.json");
    EXPECT_TRUE(read.unchanged(files));

    std::string edited = binary;
    edited[0] = 'Q';  // same size, other bytes
    write("content/art/sheet.bin", edited);
    EXPECT_FALSE(read.unchanged(files));
    write("content/art/sheet.bin", binary);
    EXPECT_TRUE(read.unchanged(files)) << "saved back as it was";
    // A file that is gone counts as changed. The bytes of sheet.bin match again by now, so
    // build.json alone decides this.
    fs::remove(folder() / "build.json");
    EXPECT_FALSE(read.unchanged(files));

    const ContentFiles packed(zip());
    EXPECT_TRUE(packed.isArchive());
}

}  // namespace
