// Tiled's XML files (.tmx maps, .tsx tilesets, .tx templates) read through the same
// reader as their JSON twins: a map may mix the two, and a fault names the file, the line
// and the element.

#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/load_error.h"
#include "engine/tiled/tiled_map.h"
#include "support/temp_dir.h"
#include "tiled/map_compare.h"

namespace {

namespace fs = std::filesystem;
using engine::tiled::loadTiledMap;

// Each test runs in its own copy of the sample maps, filled by the fixture's constructor, so files
// can be added or broken there without touching the originals. One test adds XML twins of the
// tileset and template and compares a map that names them with the JSON-only one. The other writes
// broken maps one after another and looks for the expected text in the thrown LoadError.
const fs::path kData = fs::path(SWORDBOW_TEST_DATA) / "tiled";

// tests/data/tiled's tileset and template as Tiled writes them in XML.
constexpr const char* kTilesTsx = R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="ext" tilewidth="32" tileheight="32" tilecount="4" columns="2">
 <image source="tiles.png" width="64" height="64"/>
 <tile id="3">
  <properties>
   <property name="solid" type="bool" value="true"/>
  </properties>
 </tile>
</tileset>
)";
constexpr const char* kThingTx = R"(<?xml version="1.0" encoding="UTF-8"?>
<template>
 <object name="FromTemplate" type="probe/thing">
  <properties>
   <property name="MapProbe.count" type="int" value="4"/>
   <property name="MapProbe.note" value="template"/>
  </properties>
  <point/>
 </object>
</template>
)";

class XmlMap : public ::testing::Test {
protected:
    XmlMap() { fs::copy(kData, dir_.path(), fs::copy_options::recursive); }
    fs::path write(const std::string& name, const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before its path is returned. Opening truncates, so a second write under the same name
        // replaces the first.
        std::ofstream(dir_.path() / name) << text;
        return dir_.path() / name;
    }
    std::string readText(const std::string& name) {
        std::ifstream in(dir_.path() / name);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    support::TempDir dir_{"xml-map"};
};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not matched again. The searched text must not be empty, or the loop would not end.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

TEST_F(XmlMap, JsonMapNamingXmlTilesetAndTemplateReadsAsTheJsonOnlyOne) {
    write("tiles.tsx", kTilesTsx);
    write("thing.tx", kThingTx);
    const std::string json = readText("small.tmj");
    const fs::path mixed = write(
        "mixed.tmj", replaced(replaced(json, "tiles.tsj", "tiles.tsx"), "thing.tj", "thing.tx"));
    // Without a match the text comes back unchanged, and the comparison below would pass by
    // comparing the JSON map with itself.
    ASSERT_NE(readText("mixed.tmj"), json) << "the map names neither file";
    tiled_test::expectSameMap(loadTiledMap(dir_.path() / "small.tmj"), loadTiledMap(mixed));
}

TEST_F(XmlMap, FaultsNameTheFileTheLineAndTheElement) {
    write("tiles.tsx", replaced(kTilesTsx, "<tile id=\"3\">", "<tile id=\"three\">"));
    struct Case {
        const char* name;
        std::string text;
        std::string fault;
    };
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const std::string map = head +
                            "<map orientation=\"orthogonal\" width=\"2\" height=\"1\" "
                            "tilewidth=\"32\" tileheight=\"32\">\n";
    const Case cases[] = {
        {"syntax", head + "<map>\n <layer>\n</map>\n",
         "a.tmx: line 4: invalid XML: Start-end tags mismatch"},
        {"root", head + "<scene/>\n", "a.tmx: line 2: <scene> is not a Tiled map"},
        {"map attribute", replaced(map, "width=\"2\"", "width=\"wide\"") + "</map>\n",
         "a.tmx: line 2, <map> attribute \"width\": expected an integer, found text"},
        {"cell",
         map + " <layer id=\"1\" name=\"L\" width=\"2\" height=\"1\">\n  <data encoding=\"csv\">\n"
               "0,x</data>\n </layer>\n</map>\n",
         "a.tmx: line 4, <data> item 1: expected an integer"},
        {"compression",
         map + " <layer id=\"1\" name=\"L\" width=\"2\" height=\"1\">\n"
               "  <data encoding=\"base64\" compression=\"lzma\">AAAA</data>\n </layer>\n</map>\n",
         "a.tmx: line 4, <data> attribute \"compression\": unknown compression \"lzma\""},
        {"property",
         map + " <properties>\n  <property name=\"n\" type=\"int\" value=\"1.5\"/>\n"
               " </properties>\n</map>\n",
         "a.tmx: line 4, <property name=\"n\"> attribute \"value\": property \"n\" is declared "
         "int"},
        {"tileset file", map + " <tileset firstgid=\"1\" source=\"tiles.tsx\"/>\n</map>\n",
         "tiles.tsx: line 4, <tile> attribute \"id\": expected an integer, found text"},
        {"orientation", replaced(map, "orthogonal", "isometric") + "</map>\n",
         "a.tmx: line 2, <map> attribute \"orientation\": orientation \"isometric\" is not "
         "supported (orthogonal maps only)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = write("a.tmx", c.text);
        try {
            loadTiledMap(file);
            // Reached only when nothing was thrown; the failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const engine::LoadError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.fault));
        }
    }
}

}  // namespace
