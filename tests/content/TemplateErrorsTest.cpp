/*
 * Tests that a faulty template is refused when it is loaded, with a message that says where and
 * what is wrong. Each BadCase pairs a path with pieces of text; the parameterised test loads the
 * path, looks for each piece in the message, then checks that nothing reached the world. Further
 * tests cover templates compiled from memory and a second try after a failure.
 */
#include "TestComponents.h"

#include <fstream>

#include "engine/content/Instantiate.h"

using namespace content_test;

namespace {

struct BadCase {
    const char* Path;
    std::vector<const char*> Expected;  // parts the message must name
};

// ContentTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class TemplateErrorsTest : public ContentTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(TemplateErrorsTest, FailsAtLoadNamingFileAndNode) {
    const BadCase& c = GetParam();
    std::string error;
    EXPECT_EQ(Resources::Load(c.Path, error), nullptr);
    // The pieces are searched for one by one, so their order and the wording between them are free
    // to change.
    for (const char* part : c.Expected) EXPECT_NE(error.find(part), std::string::npos) << error << "\nmissing: " << part;
    // Instantiating it gives nothing and leaves the world empty.
    EXPECT_EQ(Instantiate(c.Path), nullptr);
    EXPECT_TRUE(world.Roots().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateErrorsTest,
    ::testing::Values(
        BadCase{"Bad/UnknownClass", {"Bad/UnknownClass.json", "node 'Room/Shelf/Box'", "unknown component class 'Nope'"}},
        BadCase{"Bad/UnknownField", {"Bad/UnknownField.json", "node 'Room/Table'", "unknown field 'Levle'"}},
        BadCase{"Bad/WrongType", {"Bad/WrongType.json", "node 'Room'", "Level", "expected an integer"}},
        BadCase{"Bad/WrongListItem", {"Steps[1]", "expected an integer"}},
        BadCase{"Bad/BrokenRef", {"Bad/BrokenRef.json", "node 'Room/Doll'", "broken reference \"../Missing\"",
                                  "_center", "'Room' has no child 'Missing'"}},
        BadCase{"Bad/RefLeaves", {"broken reference", "out of the template"}},
        BadCase{"Bad/RefNoComponent", {"broken reference \".\"", "_body", "has no component"}},
        BadCase{"Bad/NodeRefWithClass", {"_center", "node reference cannot name a component"}},
        BadCase{"Bad/BadEnum", {"Type", "'SOFA' is not a value of Kind"}},
        BadCase{"Bad/BadColor", {"Tint", "bad hex digit"}},
        BadCase{"Bad/MissingSprite", {"Picture", "cannot load Picture 'Sprites/Missing.svg'"}},
        BadCase{"Bad/BadMethod", {"OnTap", "class Mover has no method 'Fly'"}},
        BadCase{"Bad/Cycle", {"Bad/Cycle.json", "includes itself"}},
        BadCase{"Bad/MissingInclude", {"node 'Room'", "cannot include template 'Prefabs/Nowhere'", "file not found"}},
        BadCase{"Bad/BadLayer", {"unknown layer 'Lava'"}},
        BadCase{"Bad/UnknownNodeKey", {"node 'Room'", "unknown node key 'postion'"}},
        BadCase{"Bad/Malformed", {"Bad/Malformed.json", "malformed JSON"}},
        BadCase{"Bad/NoSuchFile", {"Bad/NoSuchFile.json", "file not found"}},
        BadCase{"../Rooms/House", {"bad template path"}}),
    [](const auto& info) {
        // gtest wants unique test names made of plain characters, so the path is stripped:
        // "Bad/Cycle" becomes BadCycle and "../Rooms/House" becomes RoomsHouse. Two paths that
        // differ only in punctuation would clash.
        std::string name = info.param.Path;
        // isalnum is undefined for negative values, which a plain char may hold, hence the cast.
        std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
        return name;
    });

TEST_F(ContentTest, InMemoryTemplatesAreCheckedTheSameWay) {
    std::string error;
    // The additional braces around the component make "components" an array with one object in it,
    // the same shape as in a file.
    const ordered_json bad = {{"name", "Gen"}, {"components", {{{"class", "Mover"}, {"Speed", "fast"}}}}};
    // The second argument stands in for a file path: it appears in messages with .json added,
    // although no file is read.
    EXPECT_EQ(Resources::Compile(bad, "Generated/Thing", error), nullptr);
    EXPECT_NE(error.find("Generated/Thing.json: node 'Gen': component Mover: field Speed: expected a number"),
              std::string::npos)
        << error;
    const ordered_json good = {{"components", {{{"class", "Body"}, {"Hp", 2}}}}};
    auto t = Resources::Compile(good, "Generated/Thing", error);
    ASSERT_NE(t, nullptr);
    // This template has no "name", so the root takes the last part of the path.
    EXPECT_EQ(t->RootName(), "Thing");
    EXPECT_EQ(t->Build()->GetComponent<Body>()->Hp, 2);
}

TEST_F(ContentTest, AFixedTemplateLoadsOnTheNextTry) {
    // Failures are not cached: content being edited loads once it is right.
    const auto dir = std::filesystem::temp_directory_path() / "playhouse_content_retry";
    std::filesystem::create_directories(dir);
    // TearDown sets the root again, so the temporary folder does not carry over into later tests.
    Resources::SetContentRoot(dir);
    {
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before Load reads it.
        std::ofstream(dir / "T.json") << R"({"components": [{"class": "Mover", "Level": "x"}]})";
    }
    EXPECT_EQ(Resources::Load("T"), nullptr);
    {
        // Opening for output truncates the file, so nothing of the faulty text is left.
        std::ofstream(dir / "T.json") << R"({"components": [{"class": "Mover", "Level": 3}]})";
    }
    auto t = Resources::Load("T");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Build()->GetComponent<Mover>()->Level, 3);
    std::filesystem::remove_all(dir);
}

}  // namespace
