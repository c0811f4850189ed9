// What a hostile content pack can ask of the content layer: files too large to hold (a
// zip that inflates a thousandfold among them), symbolic links out of the root, and zips
// whose damage must be named as such.

#include <gmock/gmock.h>

#include <fstream>

#include "engine/content/content_files.h"
#include "engine/content/image_size.h"
#include "engine/content/zip_damage.h"
#include "engine/limits.h"
#include "engine/load_error.h"
#include "engine/scene/json_text.h"
#include "support/temp_dir.h"
#include "support/zip_writer.h"

namespace {

namespace fs = std::filesystem;
using engine::ContentFiles;
using ::testing::HasSubstr;
using ::testing::Not;

// Turns a refused read into its message so that tests can match on it. An empty result means the
// read succeeded; an exception other than LoadError passes through and fails the test.
std::string readFault(const ContentFiles& files, const std::string& path) {
    try {
        files.read(path);
    } catch (const engine::LoadError& e) {
        return e.what();
    }
    return {};
}

class HostileContent : public ::testing::Test {
protected:
    // Creates the parent folders first, so a test may name a nested path directly. The stream is a
    // temporary: it is flushed and closed when the statement ends, and the bytes are on disk
    // before the caller opens the file.
    void write(const std::string& file, const std::string& bytes) {
        const fs::path path = dir_.path() / file;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    fs::path at(const std::string& file) const { return dir_.path() / file; }

    // GoogleTest builds a new fixture object for each test, so no test sees the files another one
    // wrote.
    support::TempDir dir_{"hostile"};
};

TEST_F(HostileContent, AFileOverItsBoundIsRefusedFromAFolderAndFromAZipBomb) {
    // One byte past the bound is the smallest size that must be refused. A run of equal bytes also
    // deflates to very little, which keeps the archive below small.
    const std::string tooMuch(static_cast<std::size_t>(engine::limits::kContentFileBytes) + 1,
                              '\0');
    write("content/art/huge.bin", tooMuch);
    support::ZipWriter bomb;
    bomb.add("build.json", "{}");
    bomb.add("art/huge.bin", tooMuch, /*deflate=*/true);
    const std::string packed = bomb.bytes();
    // Shows that the archive on disk is under 1 MiB, so the refusal has to come from the size of
    // the inflated entry.
    ASSERT_LT(packed.size(), 1u << 20) << "a bomb is small";
    support::ZipWriter::write(at("bomb.zip"), packed);

    for (const fs::path& root : {at("content"), at("bomb.zip")}) {
        SCOPED_TRACE(root.string());
        const ContentFiles files(root);
        EXPECT_THAT(readFault(files, "art/huge.bin"),
                    HasSubstr("over the limit of " +
                              std::to_string(engine::limits::kContentFileBytes) + " bytes"));
    }
    // A JSON file has a bound of its own: its tree takes several times its text.
    write("content/scenes/big.json",
          std::string(static_cast<std::size_t>(engine::limits::kJsonFileBytes) + 1, ' '));
    // The file holds nothing but spaces, which is no valid JSON either. Looking for the bound's
    // number in the message tells the size refusal from a syntax error.
    try {
        engine::readJsonFile(ContentFiles(at("content")), "scenes/big.json");
        ADD_FAILURE() << "read a JSON file over its bound";
    } catch (const engine::LoadError& e) {
        EXPECT_THAT(e.what(), HasSubstr(std::to_string(engine::limits::kJsonFileBytes)));
    }
}

TEST_F(HostileContent, LinksAreFollowedOnlyWhileTheyStayInsideTheRoot) {
    // The text is a complete JSON string, so a reader that followed the link would parse it and
    // reach the ADD_FAILURE below.
    write("secret.txt", "\"SECRET LINE\"");
    write("content/art/sheet.bin", "inside");
    fs::create_directories(at("outside"));
    // Cut off on purpose: a parser given this text would fail, and its message must not carry a
    // piece of the file.
    write("outside/scene.json", "{\"SECRET\": ");
    fs::create_symlink(at("content/art/sheet.bin"), at("content/linked.bin"));
    fs::create_symlink(at("secret.txt"), at("content/secret.json"));
    // A relative link resolves from the folder that holds it: from content/art, two levels up is
    // the folder where secret.txt lies.
    fs::create_symlink("../../secret.txt", at("content/art/relative.json"));
    // Here the folder is the link and scene.json inside it is a plain file, so looking at the last
    // part of the path alone would not notice that it leaves the root.
    fs::create_directory_symlink(at("outside"), at("content/scenes"));
    fs::create_symlink("/etc/passwd", at("content/passwd"));

    const ContentFiles files(at("content"));
    EXPECT_EQ(files.read("linked.bin"), "inside");
    for (const char* path : {"secret.json", "art/relative.json", "scenes/scene.json", "passwd"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(files.isFile(path)) << "it is there: the read says why it is refused";
        const std::string fault = readFault(files, path);
        EXPECT_THAT(fault, HasSubstr("outside the content folder"));
        EXPECT_THAT(fault, Not(HasSubstr("SECRET")));
        try {
            engine::readJsonFile(files, path);
            ADD_FAILURE() << "parsed a file outside the root";
        } catch (const engine::LoadError& e) {
            EXPECT_THAT(e.what(), Not(HasSubstr("SECRET"))) << "no byte of it is quoted";
        }
    }
}

// The damage a download or a careless packer leaves, each named for what it is.
TEST_F(HostileContent, ADamagedZipIsNamedAsSuch) {
    // The intact archive comes first: it must give no damage and read normally, so the faults
    // found later come from the changes made to its bytes.
    support::ZipWriter good;
    good.add("build.json", R"({"scenes": []})");
    good.add("levels/level01.tmj", std::string(4000, 'x'), /*deflate=*/true);
    const std::string whole = good.bytes();
    support::ZipWriter::write(at("good.zip"), whole);
    EXPECT_EQ(engine::zipDamage(at("good.zip").string()), "");
    EXPECT_EQ(ContentFiles(at("good.zip")).read("build.json"), R"({"scenes": []})");

    support::ZipWriter twice;
    twice.add("build.json", "{}");
    twice.add("build.json", "{\"scenes\": []}");
    std::string badOffset = whole;
    // Entries count from zero, so this alters the offset recorded for the level, the second one
    // added. The length stays the same, which keeps this case apart from the truncated ones.
    badOffset[good.offsetFieldOf(1)] = '\x07';
    const struct {
        const char* name;
        std::string bytes;
        const char* damage;
    } cases[] = {
        {"cut.zip", whole.substr(0, whole.size() / 2), "is truncated"},
        {"cut-end.zip", whole.substr(0, whole.size() - 10), "is truncated"},
        {"twice.zip", twice.bytes(), "holds two entries named \"build.json\""},
        {"offset.zip", badOffset, "entry \"levels/level01.tmj\" has a bad offset"},
    };
    // Cutting 10 bytes is enough to count as truncated, since the record that closes a zip takes
    // at least 22. Both zipDamage and the message of a normal read must name the same damage.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        support::ZipWriter::write(at(c.name), c.bytes);
        EXPECT_THAT(engine::zipDamage(at(c.name).string()), HasSubstr(c.damage));
        std::string fault;
        try {
            // The constructor stands inside the try because the test accepts the fault from
            // opening the archive or from either read. Both entries are read so that damage tied
            // to one of them comes out.
            const ContentFiles files(at(c.name));
            files.read("build.json");
            files.read("levels/level01.tmj");
        } catch (const engine::LoadError& e) {
            fault = e.what();
        }
        EXPECT_THAT(fault, HasSubstr(c.damage));
    }
    // Zip signatures begin with the letters PK; a text that merely starts with them must not be
    // reported as a damaged archive.
    write("notes.txt", "PK is not enough");
    EXPECT_EQ(engine::zipDamage(at("notes.txt").string()), "") << "no zip at all";
}

// Sizes come from the header alone, so a picture declared too large is refused before a
// decoder tries to allocate it.
TEST(ImageSize, HeadersGiveTheSizeAndTheLimitsRefuseWhatWouldNotFit) {
    // Writes the highest byte first, as PNG and JPEG store numbers: be(600, 2) gives 02 58.
    const auto be = [](std::uint32_t v, int width) {
        std::string s;
        for (int i = width - 1; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xff);
        return s;
    };
    // Writes the lowest byte first, as GIF does: le(320, 2) gives 40 01.
    const auto le = [](std::uint32_t v, int width) {
        std::string s;
        for (int i = 0; i < width; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
        return s;
    };
    // Signature, chunk length, chunk type, width, height and five more bytes, 29 in all. The
    // explicit lengths keep the zero bytes that would otherwise end the literal. Cutting at 20
    // keeps the width and loses the height.
    const auto png = [&](std::uint32_t w, std::uint32_t h) {
        return std::string("\x89PNG\r\n\x1a\n", 8) + be(13, 4) + "IHDR" + be(w, 4) + be(h, 4) +
               std::string("\x08\x06\0\0\0", 5);
    };
    // A segment length counts its own two bytes, so 16 is followed by 14 of filler. In the frame
    // segment the height comes before the width. Cutting at 24 ends right after that segment's
    // length, before any size.
    const std::string jpeg = std::string("\xff\xd8\xff\xe0", 4) + be(16, 2) + std::string(14, 'j') +
                             std::string("\xff\xc0", 2) + be(17, 2) + "\x08" + be(600, 2) +
                             be(800, 2) + std::string(12, '\0');
    const std::string gif = "GIF89a" + le(320, 2) + le(200, 2) + std::string(4, '\0');
    const struct {
        const char* what;
        std::string bytes;
        // 64 bits wide so that a side of 0xffffffff stays positive; -1 marks bytes from which no
        // header may be read.
        std::int64_t w, h;
        const char* fault;  // empty: may be decoded
    } cases[] = {
        {"png", png(48, 32), 48, 32, ""},
        {"png at the bytes limit", png(4096, 4096), 4096, 4096, ""},
        {"png past the side", png(23200, 23200), 23200, 23200, "pixels a side"},
        {"png past the bytes", png(8000, 8000), 8000, 8000, "bytes decoded"},
        {"png with a 2^32 side", png(0xffffffffu, 1), 0xffffffffLL, 1, "pixels a side"},
        {"jpeg", jpeg, 800, 600, ""},
        // A GIF's frames may be larger than the screen its header gives: not read.
        {"gif", gif, -1, -1, "not a PNG or JPEG"},
        {"truncated png", png(48, 32).substr(0, 20), -1, -1, "not a PNG"},
        {"jpeg without a frame", jpeg.substr(0, 24), -1, -1, "not a PNG"},
        {"unknown", "II*\0 a tiff", -1, -1, "not a PNG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto header = engine::imageHeader(c.bytes);
        if (c.w < 0) {
            EXPECT_FALSE(header);
        } else {
            // Asserted rather than expected, because the next lines dereference the header.
            ASSERT_TRUE(header);
            EXPECT_EQ(header->size.width, c.w);
            EXPECT_EQ(header->size.height, c.h);
        }
        // Checked for readable headers too: a picture can give its size correctly and still be
        // refused for it.
        const std::string fault = engine::imageSizeFault(c.bytes);
        if (*c.fault)
            EXPECT_THAT(fault, HasSubstr(c.fault));
        else
            EXPECT_EQ(fault, "");
    }
}

}  // namespace
