// Scene and template files: each class of fault gives one message with the file, the
// place and the fault, and a failed load builds nothing.

#include <gmock/gmock.h>

#include <fstream>

#include "engine/entity.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Small scene and template files are written to a temporary content folder and loaded into a
// World, and the test then looks at the error message or at the entities that came out. Templates
// must be on disk before the load that uses them; the constructor puts down a sound one, crate,
// and one that includes itself, loop, which does no harm until a scene names it. Faulty scenes go
// through faultOf, which returns the message, while tests of good scenes make their own World over
// the same folder. Each test has its own fixture and so its own folder.
class SceneFaults : public ::testing::Test {
protected:
    SceneFaults() {
        write("templates/crate.json", R"({"name": "Crate", "components": [{"type": "Text"}]})");
        write("templates/loop.json", R"({"template": "loop"})");
    }

    void write(const std::string& file, const std::string& text) {
        const fs::path path = dir_.path() / file;
        // An ofstream creates a file but not its folders, and a failed open would pass silently
        // here.
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a load reads it. Opening truncates, so one name can be written again for the next case.
        std::ofstream(path) << text;
    }

    /// The message of loading `text` as scenes/test.json into a world that already
    /// holds one entity; the world must hold just that entity afterwards.
    std::string faultOf(const std::string& text) {
        write("scenes/test.json", text);
        engine::WorldOptions options;
        options.contentDir = dir_.path();
        engine::World world(options);
        // This entity stands for the scene already in play. A count of 1 after the failure means
        // that the load neither added its own entities nor took this one away.
        world.createEntity("Existing");
        std::string message;
        try {
            world.loadSceneFileNow("scenes/test.json");
            // Does not end the function: the message stays empty, the caller's checks fail as
            // well, and the remaining cases still run.
            ADD_FAILURE() << "loaded: " << text;
        } catch (const engine::LoadError& e) {
            message = e.what();
        }
        EXPECT_EQ(world.entities().size(), 1u) << "nothing half-built";
        return message;
    }

    support::TempDir dir_{"scene"};
};

struct FaultCase {
    const char* name;
    // The file the message must name, which is not always the scene: the template that includes
    // itself is reported under loop.json.
    const char* file;
    // A std::string rather than a literal, because one case builds its 310-digit number when the
    // table is set up.
    std::string scene;
    // Either a line and column, for faults in the text itself, or a slash-separated path of keys
    // and array indexes from the root of the file, for faults in what the text says.
    const char* place;
    const char* fault;
};

// Columns count from 1 and point at the first digit of a number: in the 2e308 case the inner
// bracket is column 28, the 0 is 29 and the 2 is 32. Both numbers exceed the largest double, about
// 1.8e308, one with an exponent and one written out as 1 and 309 zeros. Layer 32 is the first
// value past the allowed 0-31.
const FaultCase kFaults[] = {
    {"malformed JSON", "test.json", "{\"entities\": [\n  {\"name\": \"A\",,}\n]}", "line 2",
     "syntax"},
    {"not an object", "test.json", "[1, 2]", "", "a scene file is an object"},
    {"number past a double", "test.json", "{\"entities\": [{\"position\": [0, 2e308]}]}",
     "line 1 column 32", "number 2e308 is out of range"},
    {"plain number past a double", "test.json",
     "{\"entities\": [{\"position\": [1" + std::string(309, '0') + ", 0]}]}", "line 1 column 29",
     "is out of range"},
    {"entities not a list", "test.json", R"({"entities": 4})", "/entities", "is an array"},
    {"unknown entity key", "test.json", R"({"entities": [{"nmae": "A"}]})", "/entities/0/nmae",
     "unknown key"},
    {"unknown component", "test.json", R"({"entities": [{"components": [{"type": "Nope"}]}]})",
     "/entities/0/components/0/type", "unknown component \"Nope\""},
    {"component without type", "test.json", R"({"entities": [{"components": [{}]}]})",
     "/entities/0/components/0", "needs \"type\""},
    {"unknown field", "test.json",
     R"({"entities": [{"components": [{"type": "Text", "txet": "x"}]}]})",
     "/entities/0/components/0/txet", "txet"},
    {"wrong value type", "test.json",
     R"({"entities": [{"components": [{"type": "Text", "text": 5}]}]})",
     "/entities/0/components/0/text", "text"},
    {"layer out of range", "test.json", R"({"entities": [{"layer": 32}]})", "/entities/0/layer",
     "0-31"},
    {"active not a bool", "test.json", R"({"entities": [{"active": "yes"}]})", "/entities/0/active",
     "true or false"},
    {"unknown template", "test.json", R"({"entities": [{"template": "barrel"}]})",
     "/entities/0/template", "unknown template \"barrel\""},
    {"template including itself", "loop.json", R"({"entities": [{"template": "loop"}]})", "",
     "includes itself"},
    {"override of a missing component", "test.json",
     R"({"entities": [{"template": "crate", "overrides": {"Button.interactable": false}}]})",
     "/entities/0/overrides", "Button"},
    {"binding to an unknown component", "test.json",
     R"({"entities": [{"name": "B", "components": [{"type": "Button", "onClick": [{"target": "/B", "component": "Nope", "method": "Go"}]}]}]})",
     "/entities/0/components/0/onClick/0/component", "unknown component"},
    {"reference to a missing entity", "test.json",
     R"({"entities": [{"name": "B", "components": [{"type": "Button", "onClick": [{"target": "/Nobody", "component": "AdManagerAdmob", "method": "ThisVideoAd"}]}]}]})",
     "onClick/0", "Nobody"},
};

TEST_F(SceneFaults, EachFaultNamesFilePlaceAndFault) {
    // Every case gets a new World from faultOf, so no case can lean on what an earlier one loaded.
    for (const FaultCase& c : kFaults) {
        SCOPED_TRACE(c.name);
        const std::string message = faultOf(c.scene);
        EXPECT_THAT(message, HasSubstr(c.file));
        EXPECT_THAT(message, HasSubstr(c.place));
        EXPECT_THAT(message, HasSubstr(c.fault));
    }
}

TEST_F(SceneFaults, FaultInsideATemplateNamesTheTemplateFile) {
    // The fault is an array where Text expects a string. The path looked for below starts at the
    // template's own root, since that is the file a maintainer has to open.
    write("templates/bad.json", R"({"name": "Bad", "components": [{"type": "Text", "text": []}]})");
    const std::string message = faultOf(R"({"entities": [{"template": "bad"}]})");
    EXPECT_THAT(message, HasSubstr("bad.json"));
    EXPECT_THAT(message, HasSubstr("/components/0/text"));
}

TEST_F(SceneFaults, GoodSceneWithTemplateAndOverridesBuilds) {
    // The scene's name replaces the template's, so the entity is looked up as Box, not Crate. An
    // override key is the component, a dot and the field; here it only has to be accepted, and the
    // next test reads such values back.
    write("scenes/good.json",
          R"({"entities": [{"template": "crate", "name": "Box", "position": [2, 3],
              "overrides": {"Text.text": "hello"}}]})");
    engine::WorldOptions options;
    options.contentDir = dir_.path();
    engine::World world(options);
    world.loadSceneFileNow("scenes/good.json");
    const engine::Entity* box = world.findByName("Box");
    // Fatal, because the lines below dereference the pointer.
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->position().x, 2.0f);
    EXPECT_FLOAT_EQ(box->position().y, 3.0f);
}

// Instances share what their template describes until an override changes it: a change
// must reach its own instance only, at any depth, and leave the template as it was.
TEST_F(SceneFaults, AnOverrideChangesItsOwnInstanceOnly) {
    // The template has one Text at its root and another two levels down, so that sharing is tested
    // at both depths. The path in an override names the children first: Board/Label/Text.text is
    // the text of Label inside Board.
    write("templates/sign.json",
          R"({"name": "Sign", "components": [{"type": "Text", "text": "root"}],
              "children": [{"name": "Board", "children": [{"name": "Label",
                  "components": [{"type": "Text", "text": "plain"}]}]}]})");
    // A changes only the deep text and C only the root one. B changes nothing and follows A, so a
    // change that leaked from A into the template would show in B.
    write("scenes/signs.json",
          R"({"entities": [
              {"template": "sign", "name": "A", "overrides": {"Board/Label/Text.text": "a"}},
              {"template": "sign", "name": "B"},
              {"template": "sign", "name": "C", "overrides": {"Text.text": "c"}}]})");
    engine::WorldOptions options;
    options.contentDir = dir_.path();
    engine::World world(options);
    // Both loads use the same World. If an override from the first had altered the stored
    // template, the second would show it, for instance as "a" on B's label.
    for (int load = 0; load < 2; ++load) {  // the second builds what the first read
        SCOPED_TRACE(load);
        world.loadSceneFileNow("scenes/signs.json");
        // Each row gives the expected text at the root and at the label: A is root and a, B is
        // root and plain, C is c and plain.
        const struct {
            const char* entity;
            const char* root;
            const char* label;
        } kSigns[] = {{"A", "root", "a"}, {"B", "root", "plain"}, {"C", "c", "plain"}};
        for (const auto& sign : kSigns) {
            SCOPED_TRACE(sign.entity);
            const engine::Entity* e = world.findByName(sign.entity);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->get<engine::Text>()->text, sign.root);
            // The path is relative to this instance, so each sign is asked for its own label
            // although all three have children of the same names.
            EXPECT_EQ(e->find("Board/Label")->get<engine::Text>()->text, sign.label);
        }
    }
}

}  // namespace
