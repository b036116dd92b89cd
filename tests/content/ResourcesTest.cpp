/*
 * Tests how Resources finds, orders and caches content under the content root. Failures come back
 * as null or as an empty list, with the reason in the error string where one is passed. The last
 * test goes on to World::LoadScene, which needs TemplateSceneLoader installed in that world first.
 */
#include "TestComponents.h"

#include "engine/content/Instantiate.h"
#include "engine/content/TemplateSceneLoader.h"

using namespace content_test;

namespace {

TEST_F(ContentTest, FolderLoadsInIndexOrderNotFileOrder) {
    std::string error;
    auto all = Resources::LoadAll("DataInRoom/DataRoom00", &error);
    EXPECT_TRUE(error.empty()) << error;
    ASSERT_EQ(all.size(), 3u);
    std::vector<std::string> labels;
    // The built tree is a temporary that lives until the end of this statement, so the label is
    // copied out of it here.
    for (auto& t : all) labels.push_back(t->Build()->GetComponent<Mover>()->Label);
    // Sorting by name would give Alpha, Mid, Zeta; this order can only come from the index.
    EXPECT_EQ(labels, (std::vector<std::string>{"Zeta", "Alpha", "Mid"}));
    EXPECT_EQ(Resources::TemplatePaths("DataInRoom/DataRoom00"),
              (std::vector<std::string>{"DataInRoom/DataRoom00/Zeta", "DataInRoom/DataRoom00/Alpha",
                                        "DataInRoom/DataRoom00/Mid"}));
    EXPECT_EQ(Resources::AssetPaths("DataInRoom/DataRoom00"),
              (std::vector<std::string>{"DataInRoom/DataRoom00/b.svg", "DataInRoom/DataRoom00/a.svg"}));
}

TEST_F(ContentTest, ABrokenTemplateKeepsItsPlaceInTheFolder) {
    std::string error;
    auto all = Resources::LoadAll("DataInRoom/DataRoom01", &error);
    ASSERT_EQ(all.size(), 3u);
    ASSERT_NE(all[0], nullptr);
    // The failed item leaves a null in its slot, so callers can rely on positions but must check
    // each entry.
    EXPECT_EQ(all[1], nullptr);
    ASSERT_NE(all[2], nullptr);
    EXPECT_EQ(all[2]->RootName(), "Last");  // still item 2
    EXPECT_NE(error.find("DataInRoom/DataRoom01/Broken.json"), std::string::npos) << error;
}

TEST_F(ContentTest, FolderWithoutIndexIsAnError) {
    std::string error;
    // Rooms does hold templates, but without an index naming them the folder is not scanned for
    // files.
    EXPECT_TRUE(Resources::LoadAll("Rooms", &error).empty());
    EXPECT_NE(error.find("Rooms/index.json"), std::string::npos) << error;
}

TEST_F(ContentTest, PathsMayNotLeaveTheContentRoot) {
    EXPECT_EQ(Resources::AssetPath("Sprites/Dot.svg"),
              std::filesystem::path(PLAYHOUSE_FIXTURES_DIR "/content") / "Sprites/Dot.svg");
    // Paths are judged by their text, not by where they end up: "./Sprites/Dot.svg" and
    // "Sprites//Dot.svg" would both lead to an existing file and are still refused.
    for (const char* bad : {"../secret", "/etc/passwd", "Sprites/../../x", "Sprites//Dot.svg", "", "Sprites/",
                            "a\\b", "./Sprites/Dot.svg"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(Resources::AssetPath(bad).empty());
        EXPECT_EQ(Resources::Load(bad), nullptr);
        EXPECT_EQ(Resources::LoadJson(bad), nullptr);
    }
}

TEST_F(ContentTest, JsonDataFilesAreCachedInMemberOrder) {
    auto index = Resources::LoadJson("DataInRoom/DataRoom00/index");
    ASSERT_NE(index, nullptr);
    // begin() is the first member as written; a JSON type that sorts its keys would give the
    // alphabetically first one.
    EXPECT_EQ(index->begin().key(), "templates");
    EXPECT_EQ(Resources::LoadJson("DataInRoom/DataRoom00/index"), index);
}

TEST_F(ContentTest, ScenesAreBuiltFromSceneTemplates) {
    TemplateSceneLoader::Install(world);
    Node* keep = world.CreateNode("Keep");
    world.DontDestroyOnLoad(keep);
    world.CreateNode("Old");
    ASSERT_TRUE(world.LoadScene("Title"));
    EXPECT_EQ(world.SceneName(), "Title");
    // Old went with the scene change. What remains is Keep, which was exempted from it, and the
    // new Title.
    ASSERT_EQ(world.Roots().size(), 2u);
    EXPECT_EQ(world.Roots()[0]->Name(), "Keep");
    Node* title = world.FindNode("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->IsLive());
    EXPECT_EQ(title->GetComponent<Mover>()->Awakes, 1);
    EXPECT_NE(world.FindNode("Title/Logo"), nullptr);

    // A scene that fails to load still clears the previous one, so Title is gone even though the
    // call returned false.
    EXPECT_FALSE(world.LoadScene("Nowhere"));
    EXPECT_EQ(world.FindNode("Title"), nullptr);
}

}  // namespace
